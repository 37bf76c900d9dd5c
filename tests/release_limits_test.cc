// The released programs' time limits against the guide for the field, whose words the users
// plan by: each value, written as the guide writes it, must stand there. The guide's path is in
// the environment variable TVKDMA_GUIDE.
#include <doctest/doctest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "programs/run_limits.h"

namespace {

// The guide with every run of blanks and line ends made one blank, so that a phrase that the
// guide wraps is found as well.
std::string GuideText() {
  const char* path = std::getenv("TVKDMA_GUIDE");
  REQUIRE(path != nullptr);
  std::ifstream file(path, std::ios::binary);
  REQUIRE(file.good());
  std::ostringstream contents;
  contents << file.rdbuf();
  std::string text;
  for (const char c : contents.str()) {
    const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
    if (!blank) {
      text += c;
    } else if (!text.empty() && text.back() != ' ') {
      text += ' ';
    }
  }
  return text;
}

}  // namespace

TEST_CASE("the released programs' limits are the guide's") {
  const std::string guide = GuideText();
  const tvkdma::RunLimits limits = tvkdma::kReleaseLimits;

  REQUIRE(limits.wmiMs % 60000 == 0);
  const std::string minutes = std::to_string(limits.wmiMs / 60000);
  CHECK(guide.find("WMI has " + minutes + " minutes to answer") != std::string::npos);

  REQUIRE(limits.toolMs % 1000 == 0);
  const std::string seconds = std::to_string(limits.toolMs / 1000);
  // The checker's run, and the exit code 3010 of the run for installers.
  CHECK(guide.find("(for at most " + seconds + " seconds)") != std::string::npos);
  CHECK(guide.find("or was stopped after " + seconds + " seconds: the checker") != std::string::npos);
  CHECK(guide.find("(or was stopped after " + seconds + " seconds), whatever") != std::string::npos);
}

// Runs one WMI probe against the locator double with a fixture given as text, and gathers what
// came of it: the value, the probe's output, the double's trace and problems, and whether COM
// was left entered on this thread.
#ifndef TVKDMA_TESTS_WINDOWS_WMI_DOUBLE_RUN_WIN_H_
#define TVKDMA_TESTS_WINDOWS_WMI_DOUBLE_RUN_WIN_H_

#include <cstdint>
#include <string>
#include <vector>

#include "checker/text_io.h"

namespace wmi_test {

using Probe = std::uint64_t (*)(tvkdma::TextOutput&);

struct ProbeRun {
  std::uint64_t value = 0;
  std::string output;
  std::string unflushed;  // what of the output the probe left unflushed
  std::vector<std::string> trace;
  std::string problems;
  bool comLeftEntered = false;
};

// Writes the fixture, starts a fresh trace and problem report and a fresh connection count.
void PrepareDouble(const std::string& fixtureText);
// The double's trace and problems since PrepareDouble.
std::vector<std::string> TraceLines();
std::string Problems();
// True while this thread is still in the multithreaded apartment.
bool ComEntered();

// PrepareDouble, then the probe with a string as its output.
ProbeRun RunAgainstDouble(Probe probe, const std::string& fixtureText);

}  // namespace wmi_test

#endif  // TVKDMA_TESTS_WINDOWS_WMI_DOUBLE_RUN_WIN_H_

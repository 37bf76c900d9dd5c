#include "checker/checker_run.h"

#include <cstddef>

#include "checker/diagnosis.h"
#include "checker/report.h"

namespace tvkdma {
namespace {

constexpr char kOptionAutoUpdate[] = "-AutoUpdate";
constexpr char kOptionAutoUpdateOnlyIfOverlap[] = "-AutoUpdateOnlyIfOverlap";

// The answer is kept in a buffer of this many characters, the terminator included.
constexpr std::size_t kAnswerCapacity = 20;

bool IsAnswerWhitespace(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Skips leading whitespace, then takes the word up to whitespace, a NUL or the end of input,
// leaving the character that ends it in the stream. Characters past the buffer's capacity are
// consumed with the word, so a long answer cannot answer the prompts that follow.
std::string ReadAnswerWord(std::istream& in) {
  std::streambuf* input = in.rdbuf();
  const int eof = std::char_traits<char>::eof();
  int c = input->sgetc();
  while (c != eof && IsAnswerWhitespace(c)) c = input->snextc();

  std::string word;
  bool truncated = false;
  while (c != eof && c != '\0' && !IsAnswerWhitespace(c)) {
    if (word.size() < kAnswerCapacity - 1) {
      word.push_back(static_cast<char>(c));
    } else {
      truncated = true;
    }
    c = input->snextc();
  }
  if (truncated) word.clear();  // too long to be any answer, so never yes
  return word;
}

// One character, or the end of the input; either way the wait is over.
void ReadOneCharacter(std::istream& in) { in.rdbuf()->sbumpc(); }

void WriteUsage(std::ostream& out) {
  out << "Usage: TvkDmaMemoryChecker \n"
         "       -AutoUpdate                 \tAutomaticaly updates the TvkDma settings to the recommended "
         "value.\n"
         "       -AutoUpdateOnlyIfOverlap    \tAutomaticaly updates the TvkDma settings to the recommended "
         "value only if TvkDma memory overlaps the PCI address space.\n";
}

}  // namespace

MemoryLayout ProbeSystem(const PlatformOperations& platform) {
  MemoryLayout layout;
  layout.osMajorVersion = platform.QueryOsMajorVersion();
  layout.pciSpaceStart = platform.QueryPciSpaceStart();
  layout.dmaAreaStart = platform.ReadDriverParameter(kAreaStartValueName);
  layout.dmaAreaSize = platform.ReadDriverParameter(kAreaSizeValueName);
  layout.installedMemory = platform.QueryInstalledMemory();
  return layout;
}

std::optional<RunOptions> ParseOptions(const std::vector<std::string>& arguments, std::ostream& out) {
  RunOptions options;
  for (const std::string& argument : arguments) {
    if (argument == kOptionAutoUpdate) {
      options.autoUpdate = true;
    } else if (argument == kOptionAutoUpdateOnlyIfOverlap) {
      options.autoUpdateOnlyIfOverlap = true;
    } else {
      WriteUsage(out);
      return std::nullopt;
    }
  }
  return options;
}

bool AskForUpdate(std::istream& in, std::ostream& out) {
  out << "Do you want to update Trevok TvkDma with the optimized settings? (y/n)\n";
  out.flush();
  const std::string word = ReadAnswerWord(in);
  ReadOneCharacter(in);
  return word == "y";
}

int RunChecker(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
               const PlatformOperations& platform) {
  const MemoryLayout layout = ProbeSystem(platform);

  out << "Trevok TvkDma memory checker.\n"
         "-----------------------------\n\n";

  const std::optional<RunOptions> options = ParseOptions(arguments, out);
  if (!options) {
    out.flush();
    return 0;
  }

  PrintReport(layout, out);
  const Diagnosis diagnosis = Diagnose(layout, options->autoUpdateOnlyIfOverlap, out);

  // Settings that the tool cannot apply soundly are never offered, and the user is told why. An
  // overlap always gets its answer: with no memory module counted there is no RAM end to move
  // the area to, so that case, never advisable, always ends at the obstacle.
  if (diagnosis.updateAdvisable || diagnosis.finding == Finding::OverlapsPciSpace) {
    if (const char* obstacle = RecommendationObstacle(layout)) {
      out << obstacle;
    } else if (options->autoUpdate || AskForUpdate(in, out)) {
      ApplyRecommendation(layout, platform.LaunchReconfiguration, out);
    }
  }

  if (!options->autoUpdate && !options->autoUpdateOnlyIfOverlap) {
    out << "\nPress enter to exit.\n";
    out.flush();
    ReadOneCharacter(in);
  }
  out.flush();
  return 0;
}

}  // namespace tvkdma

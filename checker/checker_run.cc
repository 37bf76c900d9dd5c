#include "checker/checker_run.h"

#include <cstddef>
#include <cstring>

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

// The answer, at most kAnswerCapacity - 1 characters and a terminator.
struct AnswerWord {
  char text[kAnswerCapacity] = {};
};

// Skips leading whitespace, then takes the word up to whitespace, a NUL or the end of input,
// leaving the character that ends it in the input. Characters past the buffer's capacity are
// consumed with the word, so a long answer cannot answer the prompts that follow.
AnswerWord ReadAnswerWord(TextInput& in) {
  int c = in.Peek();
  while (c != TextInput::kEnd && IsAnswerWhitespace(c)) {
    in.Take();
    c = in.Peek();
  }

  AnswerWord word;
  std::size_t length = 0;
  bool truncated = false;
  while (c != TextInput::kEnd && c != '\0' && !IsAnswerWhitespace(c)) {
    if (length < kAnswerCapacity - 1) {
      word.text[length++] = static_cast<char>(c);
    } else {
      truncated = true;
    }
    in.Take();
    c = in.Peek();
  }
  if (truncated) word.text[0] = '\0';  // too long to be any answer, so never yes
  return word;
}

// One character, or the end of the input; either way the wait is over.
void ReadOneCharacter(TextInput& in) { in.Take(); }

void WriteUsage(TextOutput& out) {
  Write(out,
        "Usage: TvkDmaMemoryChecker \n"
        "       -AutoUpdate                 \tAutomaticaly updates the TvkDma settings to the recommended "
        "value.\n"
        "       -AutoUpdateOnlyIfOverlap    \tAutomaticaly updates the TvkDma settings to the recommended "
        "value only if TvkDma memory overlaps the PCI address space.\n");
}

}  // namespace

MemoryLayout ProbeSystem(PlatformOperations& platform) {
  MemoryLayout layout;
  layout.osMajorVersion = platform.QueryOsMajorVersion();
  layout.pciSpaceStart = platform.QueryPciSpaceStart();
  layout.dmaAreaStart = platform.ReadDriverParameter(kAreaStartValueName);
  layout.dmaAreaSize = platform.ReadDriverParameter(kAreaSizeValueName);
  layout.installedMemory = platform.QueryInstalledMemory();
  return layout;
}

std::optional<RunOptions> ParseOptions(Arguments arguments, TextOutput& out) {
  RunOptions options;
  for (std::size_t i = 0; i < arguments.count; ++i) {
    const char* argument = arguments.values[i];
    if (std::strcmp(argument, kOptionAutoUpdate) == 0) {
      options.autoUpdate = true;
    } else if (std::strcmp(argument, kOptionAutoUpdateOnlyIfOverlap) == 0) {
      options.autoUpdateOnlyIfOverlap = true;
    } else {
      WriteUsage(out);
      return std::nullopt;
    }
  }
  return options;
}

bool AskForUpdate(TextInput& in, TextOutput& out) {
  Write(out, "Do you want to update Trevok TvkDma with the optimized settings? (y/n)\n");
  out.Flush();
  const AnswerWord word = ReadAnswerWord(in);
  ReadOneCharacter(in);
  return std::strcmp(word.text, "y") == 0;
}

int RunChecker(Arguments arguments, TextInput& in, TextOutput& out, PlatformOperations& platform) {
  const MemoryLayout layout = ProbeSystem(platform);

  Write(out,
        "Trevok TvkDma memory checker.\n"
        "-----------------------------\n\n");

  const std::optional<RunOptions> options = ParseOptions(arguments, out);
  if (!options) {
    out.Flush();
    return 0;
  }

  PrintReport(layout, out);
  const Diagnosis diagnosis = Diagnose(layout, options->autoUpdateOnlyIfOverlap, out);

  // Settings that the tool cannot apply soundly are never offered, and the user is told why. An
  // overlap always gets its answer: with no memory module counted there is no RAM end to move
  // the area to, so that case, never advisable, always ends at the obstacle.
  if (diagnosis.updateAdvisable || diagnosis.finding == Finding::OverlapsPciSpace) {
    if (const char* obstacle = RecommendationObstacle(layout)) {
      Write(out, obstacle);
    } else if (options->autoUpdate || AskForUpdate(in, out)) {
      ApplyRecommendation(layout, platform, out);
    }
  }

  if (!options->autoUpdate && !options->autoUpdateOnlyIfOverlap) {
    Write(out, "\nPress enter to exit.\n");
    out.Flush();
    ReadOneCharacter(in);
  }
  out.Flush();
  return 0;
}

}  // namespace tvkdma

#include "checker/checker_run.h"

#include <cstddef>
#include <cstring>

#include "checker/report.h"
#include "checker/wording.h"

namespace tvkdma {
namespace {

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

}  // namespace

// A braced list is evaluated in its order, and each result is made in its place in the record.
MemoryLayout ProbeSystem(PlatformOperations& platform) {
  return MemoryLayout{platform.QueryOsMajorVersion(), platform.QueryPciSpaceStart(),
                      platform.ReadDriverParameter(DriverParameter::AreaStart),
                      platform.ReadDriverParameter(DriverParameter::AreaSize), platform.QueryInstalledMemory()};
}

void WriteBanner(TextOutput& out) { Write(out, wording::kBanner); }

std::optional<RunOptions> ParseOptions(Arguments arguments, TextOutput& out) {
  RunOptions options;
  for (std::size_t i = 0; i < arguments.count; ++i) {
    if (!SetRunOption(arguments.values[i], options)) {
      Write(out, wording::kUsage);
      return std::nullopt;
    }
  }
  return options;
}

bool AskForUpdate(TextInput& in, TextOutput& out) {
  Write(out, wording::kQuestion);
  out.Flush();
  const AnswerWord word = ReadAnswerWord(in);
  ReadOneCharacter(in);
  return std::strcmp(word.text, "y") == 0;
}

RunOutcome CheckLayout(const MemoryLayout& layout, const RunOptions& options, TextInput& in, TextOutput& out,
                       PlatformOperations& platform) {
  RunOutcome outcome;
  outcome.layout = layout;
  PrintReport(layout, out);
  outcome.diagnosis = Diagnose(layout, options.autoUpdateOnlyIfOverlap, out);

  // Settings that the tool cannot apply soundly are never offered, and the user is told why. An
  // overlap always gets its answer: with no memory module counted there is no RAM end to move
  // the area to, so that case, never advisable, always ends at the obstacle.
  if (outcome.diagnosis.updateAdvisable || outcome.diagnosis.finding == Finding::OverlapsPciSpace) {
    if (const char* obstacle = RecommendationObstacle(layout)) {
      Write(out, obstacle);
      outcome.update = UpdateOutcome::Withheld;
    } else if (options.autoUpdate || AskForUpdate(in, out)) {
      outcome.update = ApplyRecommendation(layout, platform, out) ? UpdateOutcome::Applied : UpdateOutcome::Failed;
    } else {
      outcome.update = UpdateOutcome::Declined;
    }
  }

  if (!options.autoUpdate && !options.autoUpdateOnlyIfOverlap) {
    Write(out, wording::kFinalPrompt);
    out.Flush();
    ReadOneCharacter(in);
  }
  out.Flush();
  return outcome;
}

int RunChecker(Arguments arguments, TextInput& in, TextOutput& out, PlatformOperations& platform) {
  const MemoryLayout layout = ProbeSystem(platform);
  WriteBanner(out);
  const std::optional<RunOptions> options = ParseOptions(arguments, out);
  if (options) {
    CheckLayout(layout, *options, in, out, platform);
  } else {
    out.Flush();
  }
  return 0;
}

}  // namespace tvkdma

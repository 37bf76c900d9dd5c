// What a run for installers says at its end, and the exit code that tells deployment tools.
#ifndef TVKDMA_UNATTENDED_RUN_VERDICT_H_
#define TVKDMA_UNATTENDED_RUN_VERDICT_H_

#include <optional>
#include <string_view>

#include "checker/checker_run.h"
#include "checker/text_io.h"

namespace tvkdma {

enum class Verdict {
  NothingToDo,             // 0
  Updated,                 // 3010, ERROR_SUCCESS_REBOOT_REQUIRED
  UpdateFailed,            // 2
  RiskyLayoutLeft,         // 3
  MemoryWasted,            // 4
  NothingToJudge,          // 5
  ArgumentsNotUnderstood,  // 6
  AbnormalBeforeUpdate,    // 7
  LogRefused,              // 8
  AbnormalAfterUpdate,     // 9
  WmiQueryFailed,          // 10
  WmiDidNotAnswer,         // 10
  UnsupportedSystem,       // 11
};

// From what the run did, never from its text: an update's outcome first (it tells what
// happened to the machine), then the findings that judge nothing, a failed WMI query, and the
// finding itself.
Verdict VerdictFor(const RunOutcome& outcome);

int ExitCode(Verdict verdict);
const char* VerdictWords(Verdict verdict);

// 0, 4 and 5: the machine needs nothing, or nothing that cannot wait.
bool IsKnownSafe(Verdict verdict);

// "TvkDmaMemoryCheckerUnattended: exit code <n>: <words>" and a line feed.
void WriteVerdictLine(Verdict verdict, TextOutput& out);

// The verdict whose line `line` is, without its line end; nothing for any other text.
std::optional<Verdict> ParseVerdictLine(std::string_view line);

}  // namespace tvkdma

#endif  // TVKDMA_UNATTENDED_RUN_VERDICT_H_

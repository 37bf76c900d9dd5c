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
  // About an earlier run's update, whose time the words name.
  UpdateWaiting,           // 3010: the PC has not started since that update
  UpdateDidNotHold,        // 2: started since, the area is still the one before that update
};

// "YYYY-MM-DD HH:MM:SS" (UTC) and its terminator: the time of a run as its header gives it.
using RunTimeText = char[20];

// A verdict as its line gives it: for those about an earlier update, that update's time.
struct StatedVerdict {
  Verdict verdict = Verdict::NothingToDo;
  RunTimeText updateTime = {};
};

// From what the run did, never from its text: an update's outcome first (it tells what
// happened to the machine), then the findings that judge nothing, a failed WMI query, and the
// finding itself.
Verdict VerdictFor(const RunOutcome& outcome);

// The verdict of a run whose WMI never answers, from the values read without WMI (the version
// and the driver's two): their 5 or 11 where they give one, 10 otherwise, as VerdictFor ranks.
Verdict VerdictWithoutWmi(const MemoryLayout& readWithoutWmi);

int ExitCode(Verdict verdict);
// The fixed words of a verdict; for those about an earlier update, the words before its time.
const char* VerdictWords(Verdict verdict);
// True for the verdicts whose words name an earlier update's time.
bool NamesUpdateTime(Verdict verdict);
// The words of the verdict, with the update's time where they name one.
void WriteVerdictWords(const StatedVerdict& verdict, TextOutput& out);

// 0, 4 and 5: the machine needs nothing, or nothing that cannot wait.
bool IsKnownSafe(Verdict verdict);

// "TvkDmaMemoryCheckerUnattended: exit code <n>: <words>" and a line feed.
void WriteVerdictLine(Verdict verdict, TextOutput& out);
void WriteVerdictLine(const StatedVerdict& verdict, TextOutput& out);

// The verdict whose line `line` is, without its line end; nothing for any other text.
std::optional<Verdict> ParseVerdictLine(std::string_view line);
// The same, with the update's time for the verdicts that name one.
std::optional<StatedVerdict> ParseStatedVerdictLine(std::string_view line);

}  // namespace tvkdma

#endif  // TVKDMA_UNATTENDED_RUN_VERDICT_H_

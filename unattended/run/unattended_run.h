// The run for installers from its arguments to its exit code: the checker's run with the
// question answered no, in a log of its own, judged by what it did; or the fleet summary.
#ifndef TVKDMA_UNATTENDED_RUN_UNATTENDED_RUN_H_
#define TVKDMA_UNATTENDED_RUN_UNATTENDED_RUN_H_

#include "checker/checker_run.h"
#include "checker/platform_operations.h"
#include "checker/text_io.h"
#include "unattended/run/unattended_system.h"

namespace tvkdma {

// The fleet summary's exit codes beside 6 for its arguments: whether any machine needs
// attention (or the folder holds no log), the CSV could not be written whole, or the folder
// cannot be read.
inline constexpr int kSummaryAllKnownSafe = 0;
inline constexpr int kSummaryNeedsAttention = 1;
inline constexpr int kSummaryOutputFailed = 2;
inline constexpr int kSummaryFolderUnreadable = 8;

// The whole program. `out` is the console (and the log, once the system has joined it);
// `errors` takes only the fleet summary's lines about what it read; its CSV goes to the
// system's CsvOutput. `version` goes into the log's
// header line.
int RunUnattended(Arguments arguments, const char* version, UnattendedSystem system, PlatformOperations& platform,
                  TextOutput& out, TextOutput& errors);

}  // namespace tvkdma

#endif  // TVKDMA_UNATTENDED_RUN_UNATTENDED_RUN_H_

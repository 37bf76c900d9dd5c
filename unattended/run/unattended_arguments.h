// The command line of the run for installers, read as typed.
#ifndef TVKDMA_UNATTENDED_RUN_UNATTENDED_ARGUMENTS_H_
#define TVKDMA_UNATTENDED_RUN_UNATTENDED_ARGUMENTS_H_

#include <optional>

#include "checker/checker_run.h"
#include "checker/run_options.h"

namespace tvkdma {

enum class UnattendedCommand {
  Run,      // [/log FILE] [-AutoUpdate] [-AutoUpdateOnlyIfOverlap]
  Summary,  // /summary FOLDER
  Usage,    // /?
};

struct UnattendedArguments {
  UnattendedCommand command = UnattendedCommand::Run;
  RunOptions options;              // Run: both set when neither option was given
  const wchar_t* log = nullptr;    // Run: FILE as typed, or null for the default log
  const wchar_t* folder = nullptr; // Summary: FOLDER as typed
};

// Nothing when the command line is not understood: an unknown argument or a look-alike of an
// option, an empty argument, a second /log, /log without FILE or with one that begins with
// "-" or "/" (as an option would: a caller's empty variable before it), or /summary and /? with
// anything else. /log and /summary in any letter case; the options as typed.
std::optional<UnattendedArguments> ParseUnattendedArguments(Arguments arguments);

}  // namespace tvkdma

#endif  // TVKDMA_UNATTENDED_RUN_UNATTENDED_ARGUMENTS_H_

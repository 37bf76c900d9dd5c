#include "programs/unattended_program_win.h"

#include <windows.h>

#include <optional>

#include "checker/checker_run.h"
#include "programs/windows_platform_win.h"
#include "unattended/log/run_output_win.h"
#include "unattended/run/abnormal_end_win.h"
#include "unattended/run/unattended_arguments.h"
#include "unattended/run/unattended_run.h"
#include "unattended/run/windows_unattended_system_win.h"

namespace tvkdma {

int RunUnattendedProgram(int argc, wchar_t** argv, PlatformWrapper wrap, const RunLimits& limits,
                         FactsWrapper wrapFacts) {
  // First of all, so that no dialog can wait for anybody: on XP a fault or a DLL that does
  // not load would otherwise stop an unattended run at a message box.
  SetQuietErrorMode();
  const Arguments arguments = ArgumentsAfterProgramName(argc, argv);
  // The fleet summary's rows are on its standard output alone, for a reader that may pause
  // (more, a pipe into another program): it waits for its console as long as that takes.
  const std::optional<UnattendedArguments> parsed = ParseUnattendedArguments(arguments);
  const bool summary = parsed && parsed->command == UnattendedCommand::Summary;
  const DWORD patience = summary ? INFINITE : limits.consoleGraceMs;
  RunOutput out(GetStdHandle(STD_OUTPUT_HANDLE), patience);
  RunOutput errors(GetStdHandle(STD_ERROR_HANDLE), patience);
  const AbnormalEndFilter filter(out);
  WindowsPlatform windows(out, limits.toolMs);
  PlatformOperations& platform = wrap == nullptr ? windows : wrap(windows);
  WindowsUnattendedSystem system(out, limits.wmiMs);
  SystemFacts& facts = wrapFacts == nullptr ? static_cast<SystemFacts&>(system) : wrapFacts(system);
  const UnattendedSystem parts{system, facts, system, system};
  const int code = RunUnattended(arguments, TVKDMA_VERSION, parts, platform, out, errors);
  // The verdict is in the log by now. A console that takes nothing keeps the process no longer
  // than its grace period: its writer may be stuck in a write that XP cannot cancel.
  const bool outFinished = out.FinishConsole();
  const bool errorsFinished = errors.FinishConsole();
  if (!outFinished || !errorsFinished) EndProgram(static_cast<UINT>(code));
  return code;
}

}  // namespace tvkdma

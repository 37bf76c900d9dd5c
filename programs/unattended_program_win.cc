#include "programs/unattended_program_win.h"

#include <windows.h>

#include "checker/checker_run.h"
#include "programs/windows_platform_win.h"
#include "unattended/log/run_output_win.h"
#include "unattended/run/abnormal_end_win.h"
#include "unattended/run/unattended_run.h"
#include "unattended/run/windows_unattended_system_win.h"

namespace tvkdma {

int RunUnattendedProgram(int argc, wchar_t** argv, PlatformWrapper wrap, const RunLimits& limits,
                         FactsWrapper wrapFacts) {
  // First of all, so that no dialog can wait for anybody: on XP a fault or a DLL that does
  // not load would otherwise stop an unattended run at a message box.
  SetQuietErrorMode();
  RunOutput out(GetStdHandle(STD_OUTPUT_HANDLE));
  RunOutput errors(GetStdHandle(STD_ERROR_HANDLE));
  const AbnormalEndFilter filter(out);
  WindowsPlatform windows(out, limits.toolMs);
  PlatformOperations& platform = wrap == nullptr ? windows : wrap(windows);
  WindowsUnattendedSystem system(out, limits.wmiMs);
  SystemFacts& facts = wrapFacts == nullptr ? static_cast<SystemFacts&>(system) : wrapFacts(system);
  const UnattendedSystem parts{system, facts, system, system};
  return RunUnattended(ArgumentsAfterProgramName(argc, argv), TVKDMA_VERSION, parts, platform, out, errors);
}

}  // namespace tvkdma

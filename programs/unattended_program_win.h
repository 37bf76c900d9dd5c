// The run for installers over the real probes, launcher and system, for its entry point and
// for test programs that put a fault into the platform.
#ifndef TVKDMA_PROGRAMS_UNATTENDED_PROGRAM_WIN_H_
#define TVKDMA_PROGRAMS_UNATTENDED_PROGRAM_WIN_H_

#include "checker/platform_operations.h"
#include "programs/run_limits.h"
#include "unattended/run/unattended_system.h"

namespace tvkdma {

// Gives the platform that the run uses in place of the real one it is handed.
using PlatformWrapper = PlatformOperations& (*)(PlatformOperations& real);

// Gives the facts of the system that the run uses in place of the real ones.
using FactsWrapper = SystemFacts& (*)(SystemFacts& real);

// The whole program: wmain's arguments, the exit code. `wrap` is null for the real platform,
// `wrapFacts` for the real facts; the released program runs with kReleaseLimits.
int RunUnattendedProgram(int argc, wchar_t** argv, PlatformWrapper wrap, const RunLimits& limits,
                         FactsWrapper wrapFacts = nullptr);

}  // namespace tvkdma

#endif  // TVKDMA_PROGRAMS_UNATTENDED_PROGRAM_WIN_H_

// The run for installers over the real probes, launcher and system, for its entry point and
// for test programs that put a fault into the platform.
#ifndef TVKDMA_PROGRAMS_UNATTENDED_PROGRAM_WIN_H_
#define TVKDMA_PROGRAMS_UNATTENDED_PROGRAM_WIN_H_

#include <windows.h>

#include "checker/platform_operations.h"

namespace tvkdma {

// Gives the platform that the run uses in place of the real one it is handed.
using PlatformWrapper = PlatformOperations& (*)(PlatformOperations& real);

// The whole program: wmain's arguments, the exit code. `wrap` is null for the real platform.
// `consoleGraceMs`: how long a console that takes nothing may hold the program up at a time
// (kConsoleGraceMs; a test program gives a short one).
int RunUnattendedProgram(int argc, wchar_t** argv, PlatformWrapper wrap, DWORD consoleGraceMs);

}  // namespace tvkdma

#endif  // TVKDMA_PROGRAMS_UNATTENDED_PROGRAM_WIN_H_

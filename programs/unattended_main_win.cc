// The Windows entry point of the run for installers, TvkDmaMemoryCheckerUnattended.exe.
#include "programs/unattended_program_win.h"

// The wide entry point: its arguments are the command line as typed, in UTF-16.
int wmain(int argc, wchar_t** argv) {
  return tvkdma::RunUnattendedProgram(argc, argv, nullptr, tvkdma::kReleaseLimits);
}

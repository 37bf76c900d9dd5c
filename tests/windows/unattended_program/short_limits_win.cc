// The run for installers with short time limits, for the cases that would otherwise wait out
// the released ones: WMI has 2 seconds to answer, the management tool 3 seconds.
#include "programs/run_limits.h"
#include "programs/unattended_program_win.h"

namespace {

constexpr tvkdma::RunLimits kShortLimits = {2000, 3000};

}  // namespace

int wmain(int argc, wchar_t** argv) { return tvkdma::RunUnattendedProgram(argc, argv, nullptr, kShortLimits); }

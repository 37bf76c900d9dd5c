// The run for installers with a fault after its update began: the real program, whose
// platform raises an access violation as soon as the management tool has been run, before the
// run hears how that went. Its abnormal end must say so with 9, the tool having run.
#include <windows.h>

#include <cstdint>

#include "checker/forwarding_platform.h"
#include "programs/unattended_program_win.h"

namespace {

class FaultAfterLaunch final : public tvkdma::ForwardingPlatform {
 public:
  using ForwardingPlatform::ForwardingPlatform;

  bool LaunchReconfiguration(std::uint32_t dmaSizeMb, std::uint32_t ramSizeMb) override {
    ForwardingPlatform::LaunchReconfiguration(dmaSizeMb, ramSizeMb);
    RaiseException(EXCEPTION_ACCESS_VIOLATION, EXCEPTION_NONCONTINUABLE, 0, nullptr);
    return true;
  }
};

tvkdma::PlatformOperations& Wrap(tvkdma::PlatformOperations& real) {
  static FaultAfterLaunch faulty(real);
  return faulty;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  return tvkdma::RunUnattendedProgram(argc, argv, Wrap, tvkdma::kReleaseLimits);
}

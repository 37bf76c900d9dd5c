// The run for installers with a fault after its update began: the real program, whose
// platform raises an access violation as soon as the management tool has been run, before the
// run hears how that went. Its abnormal end must say so with 9, the tool having run.
#include <windows.h>

#include <cstdint>

#include "checker/platform_operations.h"
#include "programs/unattended_program_win.h"

namespace {

tvkdma::PlatformOperations* g_real = nullptr;

class FaultAfterLaunch final : public tvkdma::PlatformOperations {
 public:
  std::uint32_t QueryOsMajorVersion() override { return g_real->QueryOsMajorVersion(); }
  std::uint64_t QueryPciSpaceStart() override { return g_real->QueryPciSpaceStart(); }
  std::uint64_t ReadDriverParameter(tvkdma::DriverParameter parameter) override {
    return g_real->ReadDriverParameter(parameter);
  }
  std::uint64_t QueryInstalledMemory() override { return g_real->QueryInstalledMemory(); }
  bool LaunchReconfiguration(std::uint32_t dmaSizeMb, std::uint32_t ramSizeMb) override {
    g_real->LaunchReconfiguration(dmaSizeMb, ramSizeMb);
    RaiseException(EXCEPTION_ACCESS_VIOLATION, EXCEPTION_NONCONTINUABLE, 0, nullptr);
    return true;
  }
};

FaultAfterLaunch g_faulty;

tvkdma::PlatformOperations& Wrap(tvkdma::PlatformOperations& real) {
  g_real = &real;
  return g_faulty;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  return tvkdma::RunUnattendedProgram(argc, argv, Wrap, tvkdma::kReleaseLimits);
}

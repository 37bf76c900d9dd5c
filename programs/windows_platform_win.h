// The real probes and launcher behind the platform operations of a run.
#ifndef TVKDMA_PROGRAMS_WINDOWS_PLATFORM_WIN_H_
#define TVKDMA_PROGRAMS_WINDOWS_PLATFORM_WIN_H_

#include <cstdint>

#include "checker/platform_operations.h"
#include "checker/text_io.h"

namespace tvkdma {

class WindowsPlatform final : public PlatformOperations {
 public:
  // The WMI probes write their failure lines to the run's own output; the management tool runs
  // for at most `toolTimeLimitMs`.
  WindowsPlatform(TextOutput& out, std::uint32_t toolTimeLimitMs) : out_(out), toolTimeLimitMs_(toolTimeLimitMs) {}

  ProbeResult<std::uint32_t> QueryOsMajorVersion() override;
  PciSpaceResult QueryPciSpaceStart() override;
  ProbeResult<std::uint32_t> ReadDriverParameter(DriverParameter parameter) override;
  ProbeResult<std::uint64_t> QueryInstalledMemory() override;
  bool LaunchReconfiguration(std::uint32_t dmaSizeMb, std::uint32_t ramSizeMb) override;

 private:
  TextOutput& out_;
  std::uint32_t toolTimeLimitMs_;
};

}  // namespace tvkdma

#endif  // TVKDMA_PROGRAMS_WINDOWS_PLATFORM_WIN_H_

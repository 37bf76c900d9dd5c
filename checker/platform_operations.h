// Everything the checker needs from the system: the probes that fill the layout, and the start
// of the management tool.
#ifndef TVKDMA_CHECKER_PLATFORM_OPERATIONS_H_
#define TVKDMA_CHECKER_PLATFORM_OPERATIONS_H_

#include <cstdint>

#include "checker/memory_layout.h"
#include "checker/probe_result.h"

namespace tvkdma {

// The driver's two registry values; the probe that reads them knows their names.
enum class DriverParameter { AreaStart, AreaSize };

// Each probe says whether it read its value. The WMI queries write their own failure line to the
// run's output when they did not; the others write nothing. LaunchReconfiguration writes nothing
// and returns when the tool has ended or was stopped.
class PlatformOperations {
 public:
  virtual ProbeResult<std::uint32_t> QueryOsMajorVersion() = 0;
  virtual PciSpaceResult QueryPciSpaceStart() = 0;
  virtual ProbeResult<std::uint32_t> ReadDriverParameter(DriverParameter parameter) = 0;
  virtual ProbeResult<std::uint64_t> QueryInstalledMemory() = 0;
  virtual bool LaunchReconfiguration(std::uint32_t dmaSizeMb, std::uint32_t ramSizeMb) = 0;

 protected:
  ~PlatformOperations() = default;
};

}  // namespace tvkdma

#endif  // TVKDMA_CHECKER_PLATFORM_OPERATIONS_H_

// Everything the checker needs from the system: the probes that fill the layout, and the start
// of the management tool.
#ifndef TVKDMA_CHECKER_PLATFORM_OPERATIONS_H_
#define TVKDMA_CHECKER_PLATFORM_OPERATIONS_H_

#include <cstdint>

namespace tvkdma {

// The driver's two registry values; the probe that reads them knows their names.
enum class DriverParameter { AreaStart, AreaSize };

// The WMI queries write their own failure line to the run's output and give 1; the others write
// nothing and give 0 on failure. LaunchReconfiguration writes nothing and returns when the tool
// has ended or was stopped.
class PlatformOperations {
 public:
  virtual std::uint32_t QueryOsMajorVersion() = 0;
  virtual std::uint64_t QueryPciSpaceStart() = 0;
  virtual std::uint64_t ReadDriverParameter(DriverParameter parameter) = 0;
  virtual std::uint64_t QueryInstalledMemory() = 0;
  virtual bool LaunchReconfiguration(std::uint32_t dmaSizeMb, std::uint32_t ramSizeMb) = 0;

 protected:
  ~PlatformOperations() = default;
};

}  // namespace tvkdma

#endif  // TVKDMA_CHECKER_PLATFORM_OPERATIONS_H_

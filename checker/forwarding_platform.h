// A platform that hands each of the five calls on to another: the base of the platforms that
// watch or change one of them.
#ifndef TVKDMA_CHECKER_FORWARDING_PLATFORM_H_
#define TVKDMA_CHECKER_FORWARDING_PLATFORM_H_

#include <cstdint>

#include "checker/memory_layout.h"
#include "checker/platform_operations.h"
#include "checker/probe_result.h"

namespace tvkdma {

class ForwardingPlatform : public PlatformOperations {
 public:
  explicit ForwardingPlatform(PlatformOperations& next) : next_(next) {}

  ProbeResult<std::uint32_t> QueryOsMajorVersion() override { return next_.QueryOsMajorVersion(); }
  PciSpaceResult QueryPciSpaceStart() override { return next_.QueryPciSpaceStart(); }
  ProbeResult<std::uint32_t> ReadDriverParameter(DriverParameter parameter) override {
    return next_.ReadDriverParameter(parameter);
  }
  ProbeResult<std::uint64_t> QueryInstalledMemory() override { return next_.QueryInstalledMemory(); }
  bool LaunchReconfiguration(std::uint32_t dmaSizeMb, std::uint32_t ramSizeMb) override {
    return next_.LaunchReconfiguration(dmaSizeMb, ramSizeMb);
  }

 protected:
  ~ForwardingPlatform() = default;

 private:
  PlatformOperations& next_;
};

}  // namespace tvkdma

#endif  // TVKDMA_CHECKER_FORWARDING_PLATFORM_H_

// A platform whose answers a test sets, and which records what the checker asked of it.
#ifndef TVKDMA_TESTS_FAKE_PLATFORM_H_
#define TVKDMA_TESTS_FAKE_PLATFORM_H_

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "checker/memory_layout.h"
#include "checker/platform_operations.h"
#include "checker/text_io.h"

namespace tvkdma::testing {

struct FakeSystem {
  MemoryLayout layout;
  bool pciQueryFails = false;        // writes a failure line and gives 1, as the WMI probe does
  bool memoryQueryFails = false;
  bool launchSucceeds = true;

  std::vector<std::string> calls;    // in the order made
  std::vector<std::uint32_t> launchArguments;  // dmaSizeMb, ramSizeMb of each launch
};

// The probes' failure lines go to `out`, the run's own output, as on Windows.
class FakePlatform final : public PlatformOperations {
 public:
  FakePlatform(FakeSystem& system, TextOutput& out) : system_(system), out_(out) {}

  // Called at each launch, before it is recorded; for tests that look at the run from there.
  std::function<void()> atLaunch;

  std::uint32_t QueryOsMajorVersion() override {
    system_.calls.push_back("QueryOsMajorVersion");
    return system_.layout.osMajorVersion;
  }
  std::uint64_t QueryPciSpaceStart() override {
    system_.calls.push_back("QueryPciSpaceStart");
    if (!system_.pciQueryFails) return system_.layout.pciSpaceStart;
    Write(out_, "Could not connect. Error code = 0x80070005\n");
    return kWmiProbeFailed;
  }
  std::uint64_t ReadDriverParameter(DriverParameter parameter) override {
    const bool start = parameter == DriverParameter::AreaStart;
    system_.calls.push_back(start ? "ReadDriverParameter AreaStart" : "ReadDriverParameter AreaSize");
    return start ? system_.layout.dmaAreaStart : system_.layout.dmaAreaSize;
  }
  std::uint64_t QueryInstalledMemory() override {
    system_.calls.push_back("QueryInstalledMemory");
    if (!system_.memoryQueryFails) return system_.layout.installedMemory;
    Write(out_, "Query for processes failed. Error code = 0x80041017\n");
    return kWmiProbeFailed;
  }
  bool LaunchReconfiguration(std::uint32_t dmaSizeMb, std::uint32_t ramSizeMb) override {
    if (atLaunch) atLaunch();
    system_.calls.push_back("LaunchReconfiguration");
    system_.launchArguments.push_back(dmaSizeMb);
    system_.launchArguments.push_back(ramSizeMb);
    return system_.launchSucceeds;
  }

 private:
  FakeSystem& system_;
  TextOutput& out_;
};

inline constexpr std::uint64_t MB(std::uint64_t megabytes) { return megabytes << 20; }

// The overlap example: 4096 MB installed, the PCI space at D0000000 (3328 MB), the driver's
// 64 MB area at CE000000, on XP.
inline MemoryLayout OverlapLayout() {
  MemoryLayout layout;
  layout.osMajorVersion = 5;
  layout.installedMemory = MB(4096);
  layout.pciSpaceStart = 0xD0000000;
  layout.dmaAreaStart = 0xCE000000;
  layout.dmaAreaSize = MB(64);
  return layout;
}

}  // namespace tvkdma::testing

#endif  // TVKDMA_TESTS_FAKE_PLATFORM_H_

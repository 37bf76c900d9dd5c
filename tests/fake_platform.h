// A platform whose answers a test sets, and which records what the checker asked of it.
#ifndef TVKDMA_TESTS_FAKE_PLATFORM_H_
#define TVKDMA_TESTS_FAKE_PLATFORM_H_

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "checker/memory_layout.h"

namespace tvkdma::testing {

struct FakeSystem {
  MemoryLayout layout;
  bool pciQueryFails = false;        // writes a failure line and gives 1, as the WMI probe does
  bool memoryQueryFails = false;
  bool launchSucceeds = true;

  std::vector<std::string> calls;    // in the order made
  std::vector<std::uint32_t> launchArguments;  // dmaSizeMb, ramSizeMb of each launch
};

inline std::string Narrow(const wchar_t* wide) {
  std::string narrow;
  for (; *wide != 0; ++wide) narrow.push_back(static_cast<char>(*wide));
  return narrow;
}

// The probes' failure lines go to `out`, the run's own output, as on Windows.
inline PlatformOperations MakePlatform(FakeSystem& system, std::ostream& out) {
  PlatformOperations platform;
  platform.QueryOsMajorVersion = [&system] {
    system.calls.push_back("QueryOsMajorVersion");
    return system.layout.osMajorVersion;
  };
  platform.QueryPciSpaceStart = [&system, &out]() -> std::uint64_t {
    system.calls.push_back("QueryPciSpaceStart");
    if (!system.pciQueryFails) return system.layout.pciSpaceStart;
    out << "Could not connect. Error code = 0x80070005\n";
    return kWmiProbeFailed;
  };
  platform.ReadDriverParameter = [&system](const wchar_t* valueName) -> std::uint64_t {
    const std::string name = Narrow(valueName);
    system.calls.push_back("ReadDriverParameter " + name);
    if (name == "HighMemoryAreaReservedStart") return system.layout.dmaAreaStart;
    if (name == "HighMemoryAreaReservedSize") return system.layout.dmaAreaSize;
    return 0;
  };
  platform.QueryInstalledMemory = [&system, &out]() -> std::uint64_t {
    system.calls.push_back("QueryInstalledMemory");
    if (!system.memoryQueryFails) return system.layout.installedMemory;
    out << "Query for processes failed. Error code = 0x80041017\n";
    return kWmiProbeFailed;
  };
  platform.LaunchReconfiguration = [&system](std::uint32_t dmaSizeMb, std::uint32_t ramSizeMb) {
    system.calls.push_back("LaunchReconfiguration");
    system.launchArguments.push_back(dmaSizeMb);
    system.launchArguments.push_back(ramSizeMb);
    return system.launchSucceeds;
  };
  return platform;
}

inline constexpr std::uint64_t MB(std::uint64_t megabytes) { return megabytes << 20; }

}  // namespace tvkdma::testing

#endif  // TVKDMA_TESTS_FAKE_PLATFORM_H_

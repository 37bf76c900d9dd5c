// The WMI probes against the locator double, watched through COM's task allocator: every string
// that WMI hands out in a VARIANT is freed again, whether the walk ends or fails.
#include <doctest/doctest.h>
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "probes/wmi_probes_win.h"
#include "task_memory_spy_win.h"
#include "wmi_double_run_win.h"

using wmi_test::MemoryProbe;
using wmi_test::PciProbe;

TEST_SUITE("task_memory") {
  TEST_CASE("the probes free every string that WMI hands them") {
    REQUIRE_MESSAGE(tvkdma_test::WatchTaskMemory(), "OANOCACHE unset, or the spy refused");
    struct Case {
      const char* name;
      wmi_test::Probe probe;
      std::string fixture;
      std::size_t strings;  // handed out by the double, at the least
    };
    const Case cases[] = {
        {"PCI probe, a whole walk of 1,000 ranges", PciProbe,
         "DeviceMemoryAddress 655360\nDeviceMemoryAddressSeries 3489660928 4096 999\n", 1000},
        {"PCI probe, a walk that fails at an unreadable start", PciProbe,
         "DeviceMemoryAddress 3758096384\nDeviceMemoryAddress 3489660928\nDeviceMemoryAddress lots\n", 3},
        {"memory probe, counted and uncounted modules", MemoryProbe,
         "PhysicalMemory 2147483648 21\nPhysicalMemory 1073741824 9\nPhysicalMemory 2147483648 0\n", 3},
        {"memory probe, a walk that fails at an unreadable capacity", MemoryProbe,
         "PhysicalMemory 2147483648 21\nPhysicalMemory lots 21\n", 2},
    };
    for (const Case& c : cases) {
      CAPTURE(c.name);
      const std::size_t liveBefore = tvkdma_test::LiveTaskMemoryBlocks();
      const std::size_t allocationsBefore = tvkdma_test::TaskMemoryAllocations();
      const wmi_test::ProbeRun run = wmi_test::RunAgainstDouble(c.probe, c.fixture);
      CHECK(run.problems == "");
      CHECK(tvkdma_test::TaskMemoryAllocations() - allocationsBefore >= c.strings);
      CHECK(tvkdma_test::LiveTaskMemoryBlocks() == liveBefore);
    }
  }
}

// The physical memory map under Wine: the reader against the prefix's own registry, where each
// case puts its map (volatile keys, which last while this process keeps the wineserver up), and
// the PCI probe with such a map against the WMI locator double.
#define DOCTEST_CONFIG_IMPLEMENT_WITH_MAIN
#include <doctest/doctest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "physical_memory_map_key_win.h"
#include "probes/physical_memory_map_reader.h"
#include "owners/scoped_hkey_win.h"
#include "probes/wmi_probes_win.h"
#include "resource_list_bytes.h"
#include "string_text_io.h"
#include "wmi_double_run_win.h"

namespace {

using memory_map_test::DeletePhysicalMemoryMap;
using memory_map_test::SetPhysicalMemoryMap;
using tvkdma::testing::ResourceListBytes;
using Runs = std::vector<std::pair<std::uint64_t, std::uint64_t>>;  // start, length

// The laptop of 1 GB: RAM from 4 KB to 640 KB and from 1 MB up to 3F670000.
std::vector<unsigned char> LaptopMap() {
  // Memory takes a start and a length, not an end: the second run ends at 0x100000 + 0x3F570000 =
  // 0x3F670000.
  return ResourceListBytes(1).Full(2).Memory(0x1000, 0x9E000).Memory(0x100000, 0x3F570000).bytes();
}
const Runs kLaptopRuns = {{0x1000, 0x9E000}, {0x100000, 0x3F570000}};

// One list of `runs` memory runs, 1 MB apart, ended by a device-specific descriptor with
// `data` bytes of data: 4 + 16 + (runs + 1) * 16 + data bytes.
std::vector<unsigned char> MapOfSize(std::uint32_t runs, std::uint32_t data) {
  // The count given to Full includes the closing device-specific descriptor, hence runs + 1.
  // MapOfSize(253, 12) declares 254 descriptors and comes to 4 + 16 + 4064 + 12 = 4096 bytes.
  ResourceListBytes list(1);
  list.Full(runs + 1);
  // Run i starts at i + 1 MB and is 4 KB long, so the gaps between runs keep neighbours from
  // touching and each has to come back as an entry of its own.
  for (std::uint32_t i = 0; i < runs; ++i) list.Memory(std::uint64_t{i + 1} << 20, 0x1000);
  return list.Partial(tvkdma::testing::kResourceTypeDeviceSpecific, 0, data, 0).Bytes(data).bytes();
}

// Copies the first `count` entries into a vector of pairs, so that one == compares the number of
// runs, their order, starts and lengths.
Runs ReadRuns() {
  const tvkdma::MemoryRuns runs = tvkdma::ReadPhysicalMemoryRuns();
  Runs read;
  for (std::size_t i = 0; i < runs.count; ++i) read.emplace_back(runs.runs[i].start, runs.runs[i].length);
  return read;
}

// Removes the value but leaves its key, a state that SetPhysicalMemoryMap and
// DeletePhysicalMemoryMap do not produce by themselves. The key must exist already, or the open
// fails and ends the case.
void DeleteTranslatedValue() {
  tvkdma::ScopedHkey key;
  REQUIRE(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\RESOURCEMAP\\System Resources\\Physical Memory", 0,
                        KEY_SET_VALUE, key.receive()) == ERROR_SUCCESS);
  REQUIRE(RegDeleteValueW(key.get(), L".Translated") == ERROR_SUCCESS);
}

// The laptop's device memory: 640 KB, the 256-byte motherboard resource at 800 MB, then the
// ranges above the RAM.
const char kLaptopDevices[] =
    "DeviceMemoryAddress 655360\nDeviceMemoryAddress 838860800\nDeviceMemoryAddress 1073741824\n"
    "DeviceMemoryAddress 1342177280\nDeviceMemoryAddress 3758096384\n";

}  // namespace

TEST_SUITE("reader") {
  TEST_CASE("the map as the registry holds it, and every way it cannot be used") {
    struct Case {
      std::string name;
      bool keyPresent;
      DWORD type;
      std::vector<unsigned char> bytes;
      Runs expected;
    };
    const std::vector<unsigned char> laptop = LaptopMap();
    // 4 + 16 + 254 * 16 = 4084 bytes; 12 bytes of data fill the reader's 4 KB.
    const Runs runs253 = [] {
      // What MapOfSize(253, ...) should read back as: starts from 0x100000 to 0xFD00000. The
      // device-specific descriptor at the end is no memory and has no entry here.
      Runs runs;
      for (std::uint32_t i = 0; i < 253; ++i) runs.emplace_back(std::uint64_t{i + 1} << 20, 0x1000);
      return runs;
    }();
    // A map that cannot be used must give no runs at all, not the part that could be read. The
    // overrunning count claims three descriptors where two follow, and even those two valid runs
    // must be dropped. The two sizes around 4096 differ by a single byte of data, 4084 + 12
    // against 4084 + 13, so they pin the limit exactly.
    const Case cases[] = {
        {"no key", false, REG_NONE, {}, {}},
        {"the laptop's map", true, REG_RESOURCE_LIST, laptop, kLaptopRuns},
        {"the same bytes as REG_BINARY", true, REG_BINARY, laptop, {}},
        {"the same bytes as REG_FULL_RESOURCE_DESCRIPTOR", true, 9, laptop, {}},
        {"exactly 4096 bytes", true, REG_RESOURCE_LIST, MapOfSize(253, 12), runs253},
        {"4097 bytes: longer than the buffer", true, REG_RESOURCE_LIST, MapOfSize(253, 13), {}},
        {"a count that overruns the value", true, REG_RESOURCE_LIST,
         ResourceListBytes(1).Full(3).Memory(0x1000, 0x9E000).Memory(0x100000, 0x3F570000).bytes(), {}},
        {"an empty value", true, REG_RESOURCE_LIST, {}, {}},
    };
    for (const Case& c : cases) {
      CAPTURE(c.name);
      // Starts each case from no key, so that "no key" cannot read a map left by an earlier case
      // and a failed write cannot be hidden by an old value.
      DeletePhysicalMemoryMap();
      if (c.keyPresent) REQUIRE(SetPhysicalMemoryMap(c.type, c.bytes) == ERROR_SUCCESS);
      CHECK(ReadRuns() == c.expected);
    }
    DeletePhysicalMemoryMap();
  }

  TEST_CASE("a key without the value gives no runs") {
    REQUIRE(SetPhysicalMemoryMap(REG_RESOURCE_LIST, LaptopMap()) == ERROR_SUCCESS);
    // Shows that the map was readable just before, so the empty result below comes from the
    // missing value and not from a map that was never there.
    REQUIRE(ReadRuns() == kLaptopRuns);
    DeleteTranslatedValue();
    CHECK(ReadRuns().empty());
    DeletePhysicalMemoryMap();
  }
}

TEST_SUITE("probe") {
  TEST_CASE("the PCI probe reads the map first: a range inside the RAM is no PCI start") {
    struct Case {
      std::string name;
      bool keyPresent;
      std::vector<unsigned char> map;
      std::uint64_t expected;
    };
    const Case cases[] = {
        {"the laptop's map: the range at 1 GB, above the RAM", true, LaptopMap(), 0x40000000},
        {"no map: the range at 800 MB, as without one", false, {}, 0x32000000},
        {"a malformed map: as without one", true, ResourceListBytes(2).Full(2).Memory(0x1000, 0x9E000)
                                                     .Memory(0x100000, 0x3F570000).bytes(),
         0x32000000},
    };
    for (const Case& c : cases) {
      CAPTURE(c.name);
      DeletePhysicalMemoryMap();
      if (c.keyPresent) REQUIRE(SetPhysicalMemoryMap(REG_RESOURCE_LIST, c.map) == ERROR_SUCCESS);
      const wmi_test::ProbeRun run = wmi_test::RunAgainstDouble(wmi_test::PciProbe, kLaptopDevices);
      CHECK(run.read);
      CHECK(run.value == c.expected);
      CHECK(run.output == "");
      CHECK(run.problems == "");
      // The registry read leaves the WMI walk as it was: the same calls, the same order.
      CHECK(run.trace == std::vector<std::string>{"create 1", "connect 1", "blanket 1",
                                                  "query 1 Win32_DeviceMemoryAddress", "next 1 1",
                                                  "release IWbemClassObject", "next 1 2", "release IWbemClassObject",
                                                  "next 1 3", "release IWbemClassObject", "next 1 4",
                                                  "release IWbemClassObject", "next 1 5", "release IWbemClassObject",
                                                  "next 1 end", "release IEnumWbemClassObject",
                                                  "release IWbemServices", "release IWbemLocator", "unload"});
    }
    DeletePhysicalMemoryMap();
  }

  TEST_CASE("with a map, a failing step writes the same line and reads nothing") {
    REQUIRE(SetPhysicalMemoryMap(REG_RESOURCE_LIST, LaptopMap()) == ERROR_SUCCESS);
    const struct {
      const char* injection;
      const char* line;
    } cases[] = {
        {"Fail connect 0x80041003\n", "Could not connect. Error code = 0x80041003\n"},
        {"Fail query 0x80041017\n", "Query for processes failed. Error code = 0x80041017\n"},
        {"DeviceMemoryAddress null\n", "Could not read the query result. Error code = 0x80020005\n"},
    };
    for (const auto& c : cases) {
      CAPTURE(c.injection);
      const wmi_test::ProbeRun run =
          wmi_test::RunAgainstDouble(wmi_test::PciProbe, std::string(kLaptopDevices) + c.injection);
      CHECK_FALSE(run.read);
      CHECK(run.output == c.line);
      CHECK(run.unflushed == "");
      CHECK(run.problems == "");
    }
    DeletePhysicalMemoryMap();
  }
}

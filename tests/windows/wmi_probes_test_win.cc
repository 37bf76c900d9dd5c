// The WMI probes against the locator double: the rules over the instances, every failure line,
// what is released in which order, and the two start-up steps through the seam.
#include <doctest/doctest.h>
#include <windows.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "probes/wmi_probes_win.h"
#include "wmi_double_run_win.h"

namespace {

using wmi_test::RunAgainstDouble;
using Lines = std::vector<std::string>;

const std::uint64_t kAllOnes = ~std::uint64_t{0};
const std::uint64_t kMb = 1048576;

std::uint64_t PciProbe(std::ostream& out) { return tvkdma::QueryPciSpaceStart(out); }
std::uint64_t MemoryProbe(std::ostream& out) { return tvkdma::QueryInstalledMemory(out); }

struct ProbeKind {
  const char* name;
  wmi_test::Probe probe;
  const char* wmiClass;
};
const ProbeKind kProbes[] = {{"QueryPciSpaceStart", PciProbe, "Win32_DeviceMemoryAddress"},
                             {"QueryInstalledMemory", MemoryProbe, "Win32_PhysicalMemory"}};

// The trace of an opening that went through, up to and including the query.
Lines OpenedAndQueried(const std::string& wmiClass) {
  return {"create 1", "connect 1", "blanket 1", "query 1 " + wmiClass};
}
const Lines kClose = {"release IEnumWbemClassObject", "release IWbemServices", "release IWbemLocator", "unload"};

Lines Join(Lines first, const Lines& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

HRESULT WINAPI FailingInitialize(LPVOID, DWORD) { return static_cast<HRESULT>(0x80004005UL); }
HRESULT WINAPI FailingInitializeSecurity(PSECURITY_DESCRIPTOR, LONG, SOLE_AUTHENTICATION_SERVICE*, void*, DWORD, DWORD,
                                         void*, DWORD, void*) {
  return static_cast<HRESULT>(0x80010119UL);
}

void CheckCleanRun(const wmi_test::ProbeRun& run) {
  CHECK(run.problems == "");
  CHECK_FALSE(run.comLeftEntered);
}

}  // namespace

TEST_SUITE("double") {
  TEST_CASE("the PCI space start is the lowest range start strictly above 16 MB, over all 64 bits") {
    struct Case {
      const char* name;
      std::string fixture;
      std::uint64_t expected;
    };
    const Case cases[] = {
        {"640 KB, exactly 16 MB, 3.5 GB",
         "DeviceMemoryAddress 655360\nDeviceMemoryAddress 16777216\nDeviceMemoryAddress 3758096384\n", 3758096384},
        {"3.75 GB, 4 GB, 3.5 GB, 16 MB + 1",
         "DeviceMemoryAddress 4026531840\nDeviceMemoryAddress 4294967296\nDeviceMemoryAddress 3758096384\n"
         "DeviceMemoryAddress 16777217\n",
         16777217},
        {"only at and above 4 GB", "DeviceMemoryAddress 8589934592\nDeviceMemoryAddress 4294967296\n", 4294967296},
        {"none above 16 MB", "DeviceMemoryAddress 655360\nDeviceMemoryAddress 16777216\n", kAllOnes},
        {"no instance", "", kAllOnes},
        {"a generated series after the listed ranges, from exactly 16 MB upward",
         "DeviceMemoryAddress 3758096384\nDeviceMemoryAddressSeries 16777216 4096 1000\n", 16777216 + 4096},
        {"null and unconvertible starts take no part",
         "DeviceMemoryAddress null\nDeviceMemoryAddress lots\nDeviceMemoryAddress 3758096384\n", 3758096384},
    };
    for (const Case& c : cases) {
      CAPTURE(c.name);
      const auto run = RunAgainstDouble(PciProbe, c.fixture);
      CHECK(run.value == c.expected);
      CHECK(run.output == "");
      CheckCleanRun(run);
    }
  }

  TEST_CASE("the installed memory sums the capacities of the counted memory types") {
    struct Case {
      const char* name;
      std::string fixture;
      std::uint64_t expected;
    };
    // Each module of the type table has a capacity of its own power of two, so the sum names
    // exactly the types that were counted: 0, 1, 2, 17, 19, 20, 21 and 2^32 - 1.
    const std::string typeTable =
        "PhysicalMemory 1048576 0\nPhysicalMemory 2097152 1\nPhysicalMemory 4194304 2\n"
        "PhysicalMemory 8388608 3\nPhysicalMemory 16777216 9\nPhysicalMemory 33554432 16\n"
        "PhysicalMemory 67108864 17\nPhysicalMemory 134217728 18\nPhysicalMemory 268435456 19\n"
        "PhysicalMemory 536870912 20\nPhysicalMemory 1073741824 21\nPhysicalMemory 2147483648 -1\n";
    const Case cases[] = {
        {"512 MB type 17, 512 MB type 0, 256 MB type 9",
         "PhysicalMemory 536870912 17\nPhysicalMemory 536870912 0\nPhysicalMemory 268435456 9\n", 1024 * kMb},
        {"type table", typeTable, (1 + 2 + 4 + 64 + 256 + 512 + 1024 + 2048) * kMb},
        {"modules above 4 GB", "PhysicalMemory 8589934592 0\nPhysicalMemory 8589934592 24\n", 16 * 1024 * kMb},
        {"no instance", "", 0},
        {"a null or unconvertible capacity adds nothing; a null type counts as 0",
         "PhysicalMemory null 0\nPhysicalMemory lots 0\nPhysicalMemory 1048576 null\n", kMb},
    };
    for (const Case& c : cases) {
      CAPTURE(c.name);
      const auto run = RunAgainstDouble(MemoryProbe, c.fixture);
      CHECK(run.value == c.expected);
      CHECK(run.output == "");
      CheckCleanRun(run);
    }
  }

  TEST_CASE("a walk releases each instance before the next and closes in order") {
    const auto run = RunAgainstDouble(PciProbe, "DeviceMemoryAddress 3758096384\nDeviceMemoryAddress 4026531840\n");
    CHECK(run.value == 3758096384);
    CHECK(run.trace == Join(OpenedAndQueried("Win32_DeviceMemoryAddress"),
                            Join({"next 1 1", "release IWbemClassObject", "next 1 2", "release IWbemClassObject",
                                  "next 1 end"},
                                 kClose)));
    CheckCleanRun(run);
  }

  TEST_CASE("Next failing in the middle of the walk ends it quietly with the value so far") {
    struct Case {
      const char* name;
      wmi_test::Probe probe;
      std::string fixture;
      std::uint64_t expected;
    };
    const Case cases[] = {
        {"PCI", PciProbe,
         "DeviceMemoryAddress 4026531840\nDeviceMemoryAddress 3758096384\nDeviceMemoryAddress 16777217\n"
         "Fail next 0x80041006 1 2\n",
         3758096384},
        {"memory", MemoryProbe,
         "PhysicalMemory 536870912 0\nPhysicalMemory 268435456 0\nPhysicalMemory 1048576 0\n"
         "Fail next 0x80041006 * 2\n",
         768 * kMb},
    };
    for (const Case& c : cases) {
      CAPTURE(c.name);
      const auto run = RunAgainstDouble(c.probe, c.fixture);
      CHECK(run.value == c.expected);
      CHECK(run.output == "");
      CHECK(run.trace.size() == 4 + 4 + 1 + 4);
      if (run.trace.size() > 8) CHECK(run.trace[8] == "next 1 failed 0x80041006");
      CheckCleanRun(run);
    }
  }

  TEST_CASE("a failing step writes its line, releases what was obtained and leaves COM") {
    struct Case {
      std::string injection;
      std::string line;
      Lines trace;  // after "create 1"; the query line is completed per probe
    };
    const Case cases[] = {
        {"Fail create 0x8007000e", "Failed to create IWbemLocator object. Error code = 0x8007000e\n",
         {"create 1 failed 0x8007000e", "unload"}},
        {"Fail connect 0x80041003", "Could not connect. Error code = 0x80041003\n",
         {"create 1", "connect 1 failed 0x80041003", "release IWbemLocator", "unload"}},
        {"Fail blanket 0x80070005", "Could not set proxy blanket. Error code = 0x80070005\n",
         {"create 1", "connect 1", "blanket 1 failed 0x80070005", "release IWbemServices", "release IWbemLocator",
          "unload"}},
        {"Fail query 0x80041017", "Query for processes failed. Error code = 0x80041017\n",
         {"create 1", "connect 1", "blanket 1", "query 1 CLASS failed 0x80041017", "release IWbemServices",
          "release IWbemLocator", "unload"}},
    };
    for (const ProbeKind& kind : kProbes) {
      for (const Case& c : cases) {
        CAPTURE(kind.name);
        CAPTURE(c.injection);
        Lines expectedTrace = c.trace;
        for (std::string& line : expectedTrace) {
          const auto at = line.find("CLASS");
          if (at != std::string::npos) line.replace(at, 5, kind.wmiClass);
        }
        const auto run = RunAgainstDouble(kind.probe, "DeviceMemoryAddress 3758096384\nPhysicalMemory 1048576 0\n" +
                                                          c.injection + "\n");
        CHECK(run.value == 1);
        CHECK(run.output == c.line);
        CHECK(run.trace == expectedTrace);
        CheckCleanRun(run);
      }
    }
  }

  TEST_CASE("both probes of a run fail: two lines, the PCI probe's first, both give 1") {
    wmi_test::PrepareDouble("Fail connect 0x80041003 1\nFail query 0x80041017 2\n");
    std::ostringstream out;
    CHECK(tvkdma::QueryPciSpaceStart(out) == 1);
    CHECK(tvkdma::QueryInstalledMemory(out) == 1);
    CHECK(out.str() == "Could not connect. Error code = 0x80041003\nQuery for processes failed. Error code = 0x80041017\n");
    CHECK(wmi_test::Problems() == "");
  }

  TEST_CASE("the second connection is the memory probe's own, with COM and security initialised again") {
    wmi_test::PrepareDouble("DeviceMemoryAddress 3758096384\nPhysicalMemory 536870912 0\nFail create 0x8007000e 1\n");
    std::ostringstream out;
    CHECK(tvkdma::QueryPciSpaceStart(out) == 1);
    CHECK(tvkdma::QueryInstalledMemory(out) == 512 * kMb);
    CHECK(out.str() == "Failed to create IWbemLocator object. Error code = 0x8007000e\n");
    CHECK(wmi_test::Problems() == "");
  }

  TEST_CASE("a failing CoInitializeEx writes its line and leaves COM alone") {
    // This thread's own entry stands guard: an unowed CoUninitialize by the probe would end it.
    REQUIRE(CoInitializeEx(nullptr, COINIT_MULTITHREADED) == S_OK);
    tvkdma::ComStartup startup = tvkdma::PlatformComStartup();
    startup.initialize = FailingInitialize;
    for (const ProbeKind& kind : kProbes) {
      CAPTURE(kind.name);
      wmi_test::PrepareDouble("DeviceMemoryAddress 3758096384\n");
      std::ostringstream out;
      const std::uint64_t value = kind.probe == PciProbe ? tvkdma::QueryPciSpaceStart(out, startup)
                                                         : tvkdma::QueryInstalledMemory(out, startup);
      CHECK(value == 1);
      CHECK(out.str() == "Failed to initialize COM library. Error code = 0x80004005\n");
      CHECK(wmi_test::ComEntered());
      CHECK(wmi_test::TraceLines().empty());
    }
    CoUninitialize();
    CHECK_FALSE(wmi_test::ComEntered());
  }

  TEST_CASE("a failing CoInitializeSecurity writes its line and uninitialises COM") {
    tvkdma::ComStartup startup = tvkdma::PlatformComStartup();
    startup.initializeSecurity = FailingInitializeSecurity;
    for (const ProbeKind& kind : kProbes) {
      CAPTURE(kind.name);
      wmi_test::PrepareDouble("DeviceMemoryAddress 3758096384\n");
      std::ostringstream out;
      const std::uint64_t value = kind.probe == PciProbe ? tvkdma::QueryPciSpaceStart(out, startup)
                                                         : tvkdma::QueryInstalledMemory(out, startup);
      CHECK(value == 1);
      CHECK(out.str() == "Failed to initialize security. Error code = 0x80010119\n");
      CHECK_FALSE(wmi_test::ComEntered());
      CHECK(wmi_test::TraceLines().empty());
    }
  }
}

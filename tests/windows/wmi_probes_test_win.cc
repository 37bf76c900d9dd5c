// The WMI probes against the locator double: the rules over the instances, every failure line,
// what is released in which order, and the two start-up steps through the seam.
#include <doctest/doctest.h>
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "owners/com_apartment_win.h"
#include "probes/wmi_probes_win.h"
#include "string_text_io.h"
#include "wmi_double_run_win.h"

namespace {

using wmi_test::kNoRange;
using wmi_test::MemoryProbe;
using wmi_test::PciProbe;
using wmi_test::RunAgainstDouble;
using Lines = std::vector<std::string>;

// The PCI probe's answer when no range qualifies, and also the largest sum the memory probe can
// return.
const std::uint64_t kAllOnes = ~std::uint64_t{0};
const std::uint64_t kMb = 1048576;

struct ProbeKind {
  const char* name;
  wmi_test::Probe probe;
  wmi_test::ProbeWithStartup probeWithStartup;
  const char* wmiClass;
};
const ProbeKind kProbes[] = {
    {"QueryPciSpaceStart", PciProbe, wmi_test::PciProbeWithStartup, "Win32_DeviceMemoryAddress"},
    {"QueryInstalledMemory", MemoryProbe, wmi_test::MemoryProbeWithStartup, "Win32_PhysicalMemory"}};

// The trace of an opening that went through, up to and including the query.
Lines OpenedAndQueried(const std::string& wmiClass) {
  // The 1 is the connection number, so this holds only for the first connection after
  // PrepareDouble.
  return {"create 1", "connect 1", "blanket 1", "query 1 " + wmiClass};
}
// The reverse of the order of acquisition: the enumerator came from the services and the services
// from the locator, so each goes before what it came from.
const Lines kClose = {"release IEnumWbemClassObject", "release IWbemServices", "release IWbemLocator", "unload"};

Lines Join(Lines first, const Lines& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// Returns E_FAIL without entering COM, so the probe owes no CoUninitialize afterwards.
HRESULT WINAPI FailingInitialize(LPVOID, DWORD) { return static_cast<HRESULT>(0x80004005UL); }

// The start-up calls as the probe made them, each with its arguments, then passed on.
std::vector<std::string> g_startupCalls;

// An address would differ from run to run, so only null or not null is recorded and the text can
// be compared whole.
std::string Pointer(const void* pointer) { return pointer == nullptr ? "null" : "set"; }

HRESULT WINAPI RecordingInitialize(LPVOID reserved, DWORD model) {
  // Recorded before the real call, so the entry is there whatever COM answers. The call is then
  // passed on with its arguments unchanged, which lets the probe run to its end.
  g_startupCalls.push_back("CoInitializeEx(" + Pointer(reserved) + ", " + std::to_string(model) + ")");
  return CoInitializeEx(reserved, model);
}

HRESULT WINAPI RecordingInitializeSecurity(PSECURITY_DESCRIPTOR descriptor, LONG serviceCount,
                                           SOLE_AUTHENTICATION_SERVICE* services, void* reserved1,
                                           DWORD authenticationLevel, DWORD impersonationLevel,
                                           void* authenticationList, DWORD capabilities, void* reserved3) {
  g_startupCalls.push_back("CoInitializeSecurity(" + Pointer(descriptor) + ", " + std::to_string(serviceCount) +
                           ", " + Pointer(services) + ", " + Pointer(reserved1) + ", " +
                           std::to_string(authenticationLevel) + ", " + std::to_string(impersonationLevel) + ", " +
                           Pointer(authenticationList) + ", " + std::to_string(capabilities) + ", " +
                           Pointer(reserved3) + ")");
  return CoInitializeSecurity(descriptor, serviceCount, services, reserved1, authenticationLevel,
                              impersonationLevel, authenticationList, capabilities, reserved3);
}
HRESULT WINAPI FailingInitializeSecurity(PSECURITY_DESCRIPTOR, LONG, SOLE_AUTHENTICATION_SERVICE*, void*, DWORD, DWORD,
                                         void*, DWORD, void*) {
  // RPC_E_TOO_LATE, returned without calling COM, so the test does not depend on what the process
  // has already set.
  return static_cast<HRESULT>(0x80010119UL);
}

// A failure line stands on the screen before anything the run does next.
void CheckCleanRun(const wmi_test::ProbeRun& run) {
  CHECK(run.unflushed == "");
  CHECK(run.problems == "");
  CHECK_FALSE(run.comLeftEntered);
}

}  // namespace

TEST_SUITE("double") {
  TEST_CASE("the PCI space start is the lowest range start strictly above 16 MB, over all 64 bits") {
    struct Case {
      const char* name;
      std::string fixture;
      std::optional<std::uint64_t> expected;
    };
    const Case cases[] = {
        {"640 KB, exactly 16 MB, 3.5 GB",
         "DeviceMemoryAddress 655360\nDeviceMemoryAddress 16777216\nDeviceMemoryAddress 3758096384\n", 3758096384},
        {"3.75 GB, 4 GB, 3.5 GB, 16 MB + 1",
         "DeviceMemoryAddress 4026531840\nDeviceMemoryAddress 4294967296\nDeviceMemoryAddress 3758096384\n"
         "DeviceMemoryAddress 16777217\n",
         16777217},
        {"only at and above 4 GB", "DeviceMemoryAddress 8589934592\nDeviceMemoryAddress 4294967296\n", 4294967296},
        {"none above 16 MB", "DeviceMemoryAddress 655360\nDeviceMemoryAddress 16777216\n", kNoRange},
        {"no instance", "", kNoRange},
        {"a range at 2^64 - 1 is not below the minimum's start: none", "DeviceMemoryAddress 18446744073709551615\n",
         kNoRange},
        {"a generated series after the listed ranges, from exactly 16 MB upward",
         "DeviceMemoryAddress 3758096384\nDeviceMemoryAddressSeries 16777216 4096 1000\n", 16777216 + 4096},
    };
    for (const Case& c : cases) {
      CAPTURE(c.name);
      const auto run = RunAgainstDouble(PciProbe, c.fixture);
      CHECK(run.read);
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
        {"a null type counts as 0", "PhysicalMemory 1048576 null\n", kMb},
        {"a module that is not counted needs no readable capacity",
         "PhysicalMemory null 9\nPhysicalMemory lots 18\nPhysicalMemory fail:0x80041002 3\nPhysicalMemory 1048576 0\n",
         kMb},
        {"a sum of exactly 2^64 - 1", "PhysicalMemory 18446744073709551614 0\nPhysicalMemory 1 0\n", kAllOnes},
    };
    for (const Case& c : cases) {
      CAPTURE(c.name);
      const auto run = RunAgainstDouble(MemoryProbe, c.fixture);
      CHECK(run.read);
      CHECK(run.value == c.expected);
      CHECK(run.output == "");
      CheckCleanRun(run);
    }
  }

  TEST_CASE("a walk releases each instance before the next and closes in order") {
    const auto run = RunAgainstDouble(PciProbe, "DeviceMemoryAddress 3758096384\nDeviceMemoryAddress 4026531840\n");
    CHECK(run.read);
    CHECK(run.value == 3758096384);
    CHECK(run.trace == Join(OpenedAndQueried("Win32_DeviceMemoryAddress"),
                            Join({"next 1 1", "release IWbemClassObject", "next 1 2", "release IWbemClassObject",
                                  "next 1 end"},
                                 kClose)));
    CheckCleanRun(run);
  }

  TEST_CASE("a result that cannot be read whole fails the probe: its line, then the ordinary close") {
    struct Case {
      const char* name;
      wmi_test::Probe probe;
      const char* wmiClass;
      std::string fixture;
      std::string status;
      Lines walk;  // the trace between the query and the close
    };
    const Lines oneInstanceThen = {"next 1 1", "release IWbemClassObject"};
    const Lines twoInstancesThen = {"next 1 1", "release IWbemClassObject", "next 1 2", "release IWbemClassObject"};
    const Case cases[] = {
        {"PCI: Next fails at once", PciProbe, "Win32_DeviceMemoryAddress",
         "DeviceMemoryAddress 3758096384\nFail next 0x80041006\n", "80041006", {"next 1 failed 0x80041006"}},
        {"PCI: Next fails after one range", PciProbe, "Win32_DeviceMemoryAddress",
         "DeviceMemoryAddress 3758096384\nDeviceMemoryAddress 3489660928\nFail next 0x80041006 1 1\n", "80041006",
         Join(oneInstanceThen, {"next 1 failed 0x80041006"})},
        {"memory: Next fails at once", MemoryProbe, "Win32_PhysicalMemory",
         "PhysicalMemory 2147483648 0\nFail next 0x80041006\n", "80041006", {"next 1 failed 0x80041006"}},
        {"memory: Next fails after one module", MemoryProbe, "Win32_PhysicalMemory",
         "PhysicalMemory 2147483648 0\nPhysicalMemory 2147483648 0\nFail next 0x80041006 * 1\n", "80041006",
         Join(oneInstanceThen, {"next 1 failed 0x80041006"})},
        {"PCI: Next claims a range after the first and hands back none", PciProbe, "Win32_DeviceMemoryAddress",
         "DeviceMemoryAddress 3758096384\nDeviceMemoryAddress 3489660928\nNullInstance 1 1\n", "80004003",
         Join(oneInstanceThen, {"next 1 null"})},
        {"memory: Next claims the first module and hands back none", MemoryProbe, "Win32_PhysicalMemory",
         "PhysicalMemory 2147483648 0\nNullInstance\n", "80004003", {"next 1 null"}},
        {"PCI: a null start before the lowest range", PciProbe, "Win32_DeviceMemoryAddress",
         "DeviceMemoryAddress 4026531840\nDeviceMemoryAddress null\nDeviceMemoryAddress 3489660928\n", "80020005",
         twoInstancesThen},
        {"PCI: a start in text that is not a number", PciProbe, "Win32_DeviceMemoryAddress",
         "DeviceMemoryAddress 0xD0000000\nDeviceMemoryAddress 3758096384\n", "80020005", oneInstanceThen},
        {"PCI: Get of the start fails", PciProbe, "Win32_DeviceMemoryAddress",
         "DeviceMemoryAddress fail:0x80041002\nDeviceMemoryAddress 3758096384\n", "80041002", oneInstanceThen},
        {"memory: a counted module with a null capacity", MemoryProbe, "Win32_PhysicalMemory",
         "PhysicalMemory 2147483648 0\nPhysicalMemory null 0\nPhysicalMemory 2147483648 0\n", "80020005",
         twoInstancesThen},
        {"memory: a counted module with capacity -1", MemoryProbe, "Win32_PhysicalMemory",
         "PhysicalMemory -1 17\nPhysicalMemory 2147483648 0\n", "8002000a", oneInstanceThen},
        {"memory: Get of a counted module's capacity fails", MemoryProbe, "Win32_PhysicalMemory",
         "PhysicalMemory fail:0x80041002 0\n", "80041002", oneInstanceThen},
        {"memory: the sum would pass 2^64 - 1", MemoryProbe, "Win32_PhysicalMemory",
         "PhysicalMemory 9223372036854775808 0\nPhysicalMemory 9223372036854775808 2\nPhysicalMemory 1 0\n",
         "80070216", twoInstancesThen},
    };
    for (const Case& c : cases) {
      CAPTURE(c.name);
      const auto run = RunAgainstDouble(c.probe, c.fixture);
      CHECK_FALSE(run.read);
      CHECK_FALSE(run.value.has_value());
      CHECK(run.output == "Could not read the query result. Error code = 0x" + c.status + "\n");
      CHECK(run.trace == Join(OpenedAndQueried(c.wmiClass), Join(c.walk, kClose)));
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
        // A query that succeeds without an enumerator has no result, as a null instance has none.
        {"NullEnumerator", "Query for processes failed. Error code = 0x80004003\n",
         {"create 1", "connect 1", "blanket 1", "query 1 CLASS null", "release IWbemServices", "release IWbemLocator",
          "unload"}},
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
        CHECK_FALSE(run.read);
        CHECK(run.output == c.line);
        CHECK(run.trace == expectedTrace);
        CheckCleanRun(run);
      }
    }
  }

  TEST_CASE("both probes of a run fail: two lines, the PCI probe's first, neither read") {
    wmi_test::PrepareDouble("Fail connect 0x80041003 1\nFail query 0x80041017 2\n");
    tvkdma::testing::StringOutput out;
    CHECK_FALSE(tvkdma::QueryPciSpaceStart(out).read);
    CHECK_FALSE(tvkdma::QueryInstalledMemory(out).read);
    CHECK(out.str() == "Could not connect. Error code = 0x80041003\nQuery for processes failed. Error code = 0x80041017\n");
    CHECK(wmi_test::Problems() == "");
  }

  TEST_CASE("the second connection is the memory probe's own, with COM and security initialised again") {
    wmi_test::PrepareDouble("DeviceMemoryAddress 3758096384\nPhysicalMemory 536870912 0\nFail create 0x8007000e 1\n");
    tvkdma::testing::StringOutput out;
    CHECK_FALSE(tvkdma::QueryPciSpaceStart(out).read);
    const tvkdma::ProbeResult<std::uint64_t> memory = tvkdma::QueryInstalledMemory(out);
    CHECK(memory.read);
    CHECK(memory.value == 512 * kMb);
    CHECK(out.str() == "Failed to create IWbemLocator object. Error code = 0x8007000e\n");
    CHECK(wmi_test::Problems() == "");
  }

  TEST_CASE("a failing CoInitializeEx writes its line and leaves COM alone") {
    tvkdma::ComStartup startup = tvkdma::PlatformComStartup();
    startup.initialize = FailingInitialize;
    {
      // This thread's own entry stands guard: an unowed CoUninitialize by the probe would end it.
      const tvkdma::ComApartment guard(CoInitializeEx, COINIT_MULTITHREADED);
      REQUIRE(guard.status() == S_OK);
      for (const ProbeKind& kind : kProbes) {
        CAPTURE(kind.name);
        wmi_test::PrepareDouble("DeviceMemoryAddress 3758096384\n");
        tvkdma::testing::StringOutput out;
        CHECK_FALSE(kind.probeWithStartup(out, startup).read);
        CHECK(out.str() == "Failed to initialize COM library. Error code = 0x80004005\n");
        CHECK(wmi_test::ComEntered());
        CHECK(wmi_test::TraceLines().empty());
      }
    }
    CHECK_FALSE(wmi_test::ComEntered());
  }

  TEST_CASE("a failing CoInitializeSecurity writes its line and uninitialises COM") {
    tvkdma::ComStartup startup = tvkdma::PlatformComStartup();
    startup.initializeSecurity = FailingInitializeSecurity;
    for (const ProbeKind& kind : kProbes) {
      CAPTURE(kind.name);
      wmi_test::PrepareDouble("DeviceMemoryAddress 3758096384\n");
      tvkdma::testing::StringOutput out;
      CHECK_FALSE(kind.probeWithStartup(out, startup).read);
      CHECK(out.str() == "Failed to initialize security. Error code = 0x80010119\n");
      CHECK_FALSE(wmi_test::ComEntered());
      CHECK(wmi_test::TraceLines().empty());
    }
  }

  TEST_CASE("each probe enters the multithreaded apartment and sets default authentication with impersonation") {
    tvkdma::ComStartup startup;
    startup.initialize = RecordingInitialize;
    startup.initializeSecurity = RecordingInitializeSecurity;
    // COINIT_MULTITHREADED is 0, RPC_C_AUTHN_LEVEL_DEFAULT 0, RPC_C_IMP_LEVEL_IMPERSONATE 3, EOAC_NONE 0.
    const Lines expected = {"CoInitializeEx(null, 0)", "CoInitializeSecurity(null, -1, null, null, 0, 3, null, 0, null)"};
    for (const ProbeKind& kind : kProbes) {
      CAPTURE(kind.name);
      wmi_test::PrepareDouble("DeviceMemoryAddress 3758096384\nPhysicalMemory 1048576 0\n");
      g_startupCalls.clear();
      tvkdma::testing::StringOutput out;
      const wmi_test::ProbeValue result = kind.probeWithStartup(out, startup);
      CHECK(result.read);
      CHECK(result.value == (kind.probe == PciProbe ? 3758096384 : kMb));
      CHECK(out.str() == "");
      CHECK(g_startupCalls == expected);
      CHECK_FALSE(wmi_test::ComEntered());
    }
  }
}

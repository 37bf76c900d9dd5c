// The WMI probes against Wine's own WMI, and the locator double's own checks.
#include <doctest/doctest.h>
#include <windows.h>
#include <wbemcli.h>

#include <string>

#include "probes/wmi_probes.h"
#include "string_text_io.h"
#include "wmi_double_run_win.h"

TEST_SUITE("wine") {
  // Wine has no device memory range and one memory module of type 9.
  TEST_CASE("Wine's WMI: no PCI range, no counted memory, nothing written") {
    tvkdma::testing::StringOutput out;
    CHECK(tvkdma::QueryPciSpaceStart(out) == ~std::uint64_t{0});
    CHECK(tvkdma::QueryInstalledMemory(out) == 0);
    CHECK(out.str() == "");
    CHECK_FALSE(wmi_test::ComEntered());
  }
}

TEST_SUITE("wine_locator_disabled") {
  TEST_CASE("without Wine's locator both probes fail at its creation") {
    tvkdma::testing::StringOutput out;
    CHECK(tvkdma::QueryPciSpaceStart(out) == 1);
    CHECK(tvkdma::QueryInstalledMemory(out) == 1);
    CHECK(out.str() ==
          "Failed to create IWbemLocator object. Error code = 0x80070005\n"
          "Failed to create IWbemLocator object. Error code = 0x80070005\n");
    CHECK_FALSE(wmi_test::ComEntered());
  }
}

TEST_SUITE("double") {
  // The double must catch what the probes' own tests rely on it to catch.
  TEST_CASE("the double reports an unreleased object and a query it does not expect") {
    wmi_test::PrepareDouble("");
    REQUIRE(CoInitializeEx(nullptr, COINIT_MULTITHREADED) == S_OK);
    IWbemLocator* locator = nullptr;
    REQUIRE(CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER, IID_IWbemLocator,
                             reinterpret_cast<void**>(&locator)) == S_OK);
    IWbemServices* services = nullptr;
    BSTR name = SysAllocString(L"ROOT\\CIMV2");
    REQUIRE(locator->ConnectServer(name, nullptr, nullptr, nullptr, 0, nullptr, nullptr, &services) == S_OK);
    SysFreeString(name);
    BSTR language = SysAllocString(L"WQL");
    BSTR query = SysAllocString(L"SELECT * FROM Win32_PhysicalMemory");
    IEnumWbemClassObject* enumerator = nullptr;
    CHECK(services->ExecQuery(language, query, 0, nullptr, &enumerator) == static_cast<HRESULT>(0x80041008UL));
    CHECK(enumerator == nullptr);
    SysFreeString(query);
    SysFreeString(language);
    services->Release();
    // The locator is left unreleased on purpose.
    CoUninitialize();
    CHECK(wmi_test::Problems() ==
          "wmi double: ExecQuery arguments differ (language 'WQL', query 'SELECT * FROM Win32_PhysicalMemory', "
          "flags 0x00000000)\n"
          "wmi double: unreleased 1 IWbemLocator\n");
  }
}

TEST_SUITE("fixture_environment") {
  // The environment of tvkdma_wmi_fixture_environment with fixtures/wmi/typical.txt.
  TEST_CASE("the double serves the fixture named in the test's environment") {
    tvkdma::testing::StringOutput out;
    CHECK(tvkdma::QueryPciSpaceStart(out) == 3489660928);
    CHECK(tvkdma::QueryInstalledMemory(out) == 4294967296);
    CHECK(out.str() == "");
  }
}

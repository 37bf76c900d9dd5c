// The WMI probes against Wine's own WMI, and the locator double's own checks.
#include <doctest/doctest.h>
#include <windows.h>
#include <wbemcli.h>

#include <cstdint>
#include <string>

#include "owners/com_apartment_win.h"
#include "owners/com_ptr_win.h"
#include "owners/scoped_bstr_win.h"
#include "probes/wmi_probes.h"
#include "string_text_io.h"
#include "wmi_double_run_win.h"

TEST_SUITE("wine") {
  // Wine has no device memory range and one memory module of type 9.
  TEST_CASE("Wine's WMI: no PCI range, no counted memory, nothing written") {
    tvkdma::testing::StringOutput out;
    const tvkdma::PciSpaceResult pci = tvkdma::QueryPciSpaceStart(out);
    CHECK(pci.read);
    CHECK_FALSE(pci.value.has_value());
    const tvkdma::ProbeResult<std::uint64_t> memory = tvkdma::QueryInstalledMemory(out);
    CHECK(memory.read);
    CHECK(memory.value == 0);
    CHECK(out.str() == "");
    CHECK_FALSE(wmi_test::ComEntered());
  }
}

TEST_SUITE("wine_locator_disabled") {
  TEST_CASE("without Wine's locator both probes fail at its creation") {
    tvkdma::testing::StringOutput out;
    CHECK_FALSE(tvkdma::QueryPciSpaceStart(out).read);
    CHECK_FALSE(tvkdma::QueryInstalledMemory(out).read);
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
    {
      const tvkdma::ComApartment apartment(CoInitializeEx, COINIT_MULTITHREADED);
      REQUIRE(apartment.status() == S_OK);
      tvkdma::ComPtr<IWbemLocator> locator;
      REQUIRE(CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER, IID_IWbemLocator,
                               locator.receiveVoid()) == S_OK);
      tvkdma::ComPtr<IWbemServices> services;
      REQUIRE(locator->ConnectServer(tvkdma::MakeBstr(L"ROOT\\CIMV2").get(), nullptr, nullptr, nullptr, 0, nullptr,
                                     nullptr, services.receive()) == S_OK);
      tvkdma::ComPtr<IEnumWbemClassObject> enumerator;
      CHECK(services->ExecQuery(tvkdma::MakeBstr(L"WQL").get(),
                                tvkdma::MakeBstr(L"SELECT * FROM Win32_PhysicalMemory").get(), 0, nullptr,
                                enumerator.receive()) == static_cast<HRESULT>(0x80041008UL));
      CHECK(enumerator.empty());
      // The locator is left unreleased on purpose; the apartment is left after the services go.
      locator.release();
    }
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
    CHECK(tvkdma::QueryPciSpaceStart(out).value == 3489660928);
    CHECK(tvkdma::QueryInstalledMemory(out).value == 4294967296);
    CHECK(out.str() == "");
  }
}

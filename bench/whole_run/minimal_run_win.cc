// The baseline for the whole-run benchmark: the same platform calls as the checker's probes,
// in the same order, with nothing around them but the owners that give each resource back,
// and the five numbers written once. The PCI probe's read of the physical memory map is made
// as well, into a buffer of the same size; its runs are not applied (the benchmark's device
// ranges lie above the RAM, so the result is the same).
#include <windows.h>
#include <wbemidl.h>

#include <cstdio>
#include <initializer_list>

#include "owners/com_apartment_win.h"
#include "owners/com_ptr_win.h"
#include "owners/scoped_bstr_win.h"
#include "owners/scoped_hkey_win.h"
#include "owners/scoped_variant_win.h"

namespace {

const CLSID kClsidWbemLocator = {0x4590f811, 0x1d3a, 0x11d0, {0x89, 0x1f, 0x00, 0xaa, 0x00, 0x4b, 0x2e, 0x24}};
const IID kIidWbemLocator = {0xdc12a687, 0x737f, 0x11cf, {0x88, 0x4d, 0x00, 0xaa, 0x00, 0x4b, 0x2e, 0x24}};

enum class Rule { Minimum, Sum };

// Runs one WMI query from COM start-up to shutdown and reduces its instances to one number; 1
// stands for a failed setup or query.
unsigned long long Query(const wchar_t* query, Rule rule) {
  // Declared before the COM pointers, so it is destroyed after them: they must be released while
  // the apartment still exists.
  const tvkdma::ComApartment apartment(CoInitializeEx, COINIT_MULTITHREADED);
  if (!apartment.entered()) return 1;
  tvkdma::ComPtr<IWbemLocator> locator;
  tvkdma::ComPtr<IWbemServices> services;
  tvkdma::ComPtr<IEnumWbemClassObject> enumerator;
  // Order matters, as each step uses what the one before received, and || stops at the first
  // failure.
  if (FAILED(CoInitializeSecurity(nullptr, -1, nullptr, nullptr, RPC_C_AUTHN_LEVEL_DEFAULT,
                                  RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE, nullptr)) ||
      FAILED(CoCreateInstance(kClsidWbemLocator, nullptr, CLSCTX_INPROC_SERVER, kIidWbemLocator,
                              locator.receiveVoid())) ||
      FAILED(locator->ConnectServer(tvkdma::MakeBstr(L"ROOT\\CIMV2").get(), nullptr, nullptr, nullptr, 0, nullptr,
                                    nullptr, services.receive())) ||
      FAILED(CoSetProxyBlanket(services.get(), RPC_C_AUTHN_WINNT, RPC_C_AUTHZ_NONE, nullptr, RPC_C_AUTHN_LEVEL_CALL,
                               RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE))) {
    return 1;
  }
  {
    const tvkdma::ScopedBstr language = tvkdma::MakeBstr(L"WQL");
    const tvkdma::ScopedBstr queryText = tvkdma::MakeBstr(query);
    // Semisynchronous: the call returns before the results are ready, and the wait for them moves
    // into Next below.
    if (FAILED(services->ExecQuery(language.get(), queryText.get(),
                                   WBEM_FLAG_FORWARD_ONLY | WBEM_FLAG_RETURN_IMMEDIATELY, nullptr,
                                   enumerator.receive()))) {
      return 1;
    }
  }
  // All ones is above every other start, so the first qualifying range replaces it; it also
  // remains as the result when none qualifies.
  unsigned long long result = rule == Rule::Minimum ? ~0ULL : 0;
  for (;;) {
    tvkdma::ComPtr<IWbemClassObject> instance;
    ULONG returned = 0;
    // Waits without limit for one instance. The loop ends on the count, which stays 0 once the set
    // is exhausted.
    enumerator->Next(static_cast<LONG>(WBEM_INFINITE), 1, instance.receive(), &returned);
    if (returned == 0) break;
    tvkdma::ScopedVariant value;
    tvkdma::ScopedVariant converted;
    tvkdma::ScopedVariant type;
    if (rule == Rule::Minimum) {
      instance->Get(L"StartingAddress", 0, value.receive(), nullptr, nullptr);
      // WMI hands 64-bit integers over as strings, so the number has to be converted before it can
      // be read.
      VariantChangeType(converted.receive(), value.get(), 0, VT_UI8);
      const unsigned long long start = converted.value().ullVal;
      // Starts up to and including 16 MB are skipped. Of 655360, 3489660928 and 3758096384, the
      // first is passed over and the second stays the minimum.
      if (start > 16777216ULL && start < result) result = start;
    } else {
      instance->Get(L"Capacity", 0, value.receive(), nullptr, nullptr);
      VariantChangeType(converted.receive(), value.get(), 0, VT_UI8);
      instance->Get(L"MemoryType", 0, type.receive(), nullptr, nullptr);
      const unsigned long t = static_cast<unsigned long>(type.value().lVal);
      // Types 3 to 16 and 18 are left out; 2, 17 and 21 count. Two modules of 2147483648 bytes
      // with type 21 add up to 4294967296.
      if (t < 3 || (t > 16 && t != 18)) result += converted.value().ullVal;
    }
  }
  return result;
}

unsigned long long ReadValue(const wchar_t* name) {
  // Zeroed so that an absent value reads as 0, the same as a key that cannot be opened.
  BYTE data[4] = {0, 0, 0, 0};
  DWORD size = sizeof data;
  tvkdma::ScopedHkey key;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Services\\TvkDma0\\Parameters", 0, KEY_READ,
                    key.receive()) != ERROR_SUCCESS) {
    return 0;
  }
  RegQueryValueExW(key.get(), name, nullptr, nullptr, data, &size);
  // Lowest byte first. The top byte is widened before its shift: as a signed int, D0 shifted by 24
  // would spread its sign into the upper 32 bits.
  return static_cast<unsigned long long>(data[0] | data[1] << 8 | data[2] << 16) |
         static_cast<unsigned long long>(data[3]) << 24;
}

// The registry calls of the PCI probe's map reader: open, query into 4 KB, close.
unsigned long ReadPhysicalMemoryMap() {
  BYTE data[4096];
  DWORD size = sizeof data;
  DWORD type = REG_NONE;
  tvkdma::ScopedHkey key;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\RESOURCEMAP\\System Resources\\Physical Memory", 0, KEY_READ,
                    key.receive()) != ERROR_SUCCESS) {
    return 0;
  }
  // A value larger than the buffer fails with ERROR_MORE_DATA and so counts as unread.
  const bool read = RegQueryValueExW(key.get(), L".Translated", nullptr, &type, data, &size) == ERROR_SUCCESS &&
                    type == REG_RESOURCE_LIST;
  return read ? size : 0;
}

}  // namespace

int main() {
  OSVERSIONINFOEXW version;
  ZeroMemory(&version, sizeof version);
  // GetVersionExW tells from this size which structure it was given, so it must be set before the
  // call.
  version.dwOSVersionInfoSize = sizeof version;
  GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&version));
  const unsigned long mapBytes = ReadPhysicalMemoryMap();
  const unsigned long long pci = Query(L"SELECT * FROM Win32_DeviceMemoryAddress", Rule::Minimum);
  const unsigned long long start = ReadValue(L"HighMemoryAreaReservedStart");
  const unsigned long long size = ReadValue(L"HighMemoryAreaReservedSize");
  const unsigned long long installed = Query(L"SELECT * FROM Win32_PhysicalMemory", Rule::Sum);
  std::printf("%lu", version.dwMajorVersion);
  for (const unsigned long long value : {pci, start, size, installed}) {
    // A long has 32 bits on Windows, so each number is printed as two padded halves: 4294967296
    // gives 0000000100000000.
    std::printf(" %08lX%08lX", static_cast<unsigned long>(value >> 32), static_cast<unsigned long>(value));
  }
  std::printf(" %lu\n", mapBytes);
  return 0;
}

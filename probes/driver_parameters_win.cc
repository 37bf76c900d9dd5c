#include "probes/driver_parameters.h"

#include <windows.h>

#include "probes/scoped_hkey_win.h"

namespace tvkdma {
namespace {

constexpr wchar_t kParametersKey[] = L"SYSTEM\\CurrentControlSet\\Services\\TvkDma0\\Parameters";

}  // namespace

std::uint64_t ReadDriverParameter(const wchar_t* valueName) {
  BYTE data[4] = {0, 0, 0, 0};
  DWORD dataSize = sizeof data;
  {
    ScopedHkey key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kParametersKey, 0, KEY_READ, key.receive()) != ERROR_SUCCESS) {
      return 0;
    }
    // The type is never asked for: whatever the value holds is read as 32 bits. A missing
    // value or one longer than 4 bytes leaves what the buffer holds, normally its zeros.
    RegQueryValueExW(key.get(), valueName, nullptr, nullptr, data, &dataSize);
  }
  return static_cast<std::uint64_t>(data[0]) | static_cast<std::uint64_t>(data[1]) << 8 |
         static_cast<std::uint64_t>(data[2]) << 16 | static_cast<std::uint64_t>(data[3]) << 24;
}

std::uint32_t QueryOsMajorVersion() {
  OSVERSIONINFOEXW version;
  ZeroMemory(&version, sizeof version);
  version.dwOSVersionInfoSize = sizeof version;  // 284: the extended record
  GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&version));
  return version.dwMajorVersion;
}

}  // namespace tvkdma

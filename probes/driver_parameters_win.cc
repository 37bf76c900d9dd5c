#include "probes/driver_parameters.h"

#include <windows.h>

#include "owners/scoped_hkey_win.h"

namespace tvkdma {

ProbeResult<std::uint32_t> ReadDriverParameter(const wchar_t* valueName) {
  BYTE data[4] = {0, 0, 0, 0};
  DWORD dataSize = sizeof data;
  {
    ScopedHkey key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kDriverParametersKey, 0, KEY_READ, key.receive()) != ERROR_SUCCESS) {
      return {};
    }
    // The type is never asked for: whatever the value holds is read as 32 bits. A value longer
    // than 4 bytes fails the query, and the system promises nothing about the buffer then.
    if (RegQueryValueExW(key.get(), valueName, nullptr, nullptr, data, &dataSize) != ERROR_SUCCESS) return {};
  }
  return ReadValue(static_cast<std::uint32_t>(data[0]) | static_cast<std::uint32_t>(data[1]) << 8 |
                   static_cast<std::uint32_t>(data[2]) << 16 | static_cast<std::uint32_t>(data[3]) << 24);
}

}  // namespace tvkdma

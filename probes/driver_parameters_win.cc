#include "probes/driver_parameters.h"

#include <windows.h>

#include "owners/scoped_hkey_win.h"

namespace tvkdma {

std::uint64_t ReadDriverParameter(const wchar_t* valueName) {
  BYTE data[4] = {0, 0, 0, 0};
  DWORD dataSize = sizeof data;
  {
    ScopedHkey key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kDriverParametersKey, 0, KEY_READ, key.receive()) != ERROR_SUCCESS) {
      return 0;
    }
    // The type is never asked for: whatever the value holds is read as 32 bits. A missing
    // value or one longer than 4 bytes leaves what the buffer holds, normally its zeros.
    RegQueryValueExW(key.get(), valueName, nullptr, nullptr, data, &dataSize);
  }
  return static_cast<std::uint64_t>(data[0]) | static_cast<std::uint64_t>(data[1]) << 8 |
         static_cast<std::uint64_t>(data[2]) << 16 | static_cast<std::uint64_t>(data[3]) << 24;
}

}  // namespace tvkdma

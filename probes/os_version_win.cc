/*
 * Reads the major version through GetVersionExW; the record is zeroed first, so a failed call
 * gives 0.
 */
#include "probes/os_version.h"

#include <windows.h>

namespace tvkdma {

std::uint32_t QueryOsMajorVersion() {
  OSVERSIONINFOEXW version;
  ZeroMemory(&version, sizeof version);
  version.dwOSVersionInfoSize = sizeof version;  // 284: the extended record
  GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&version));
  return version.dwMajorVersion;
}

}  // namespace tvkdma

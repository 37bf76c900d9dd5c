/*
 * Reads the system's major version with one GetVersionExW call.
 */
#include "probes/os_version.h"

#include <windows.h>

namespace tvkdma {

ProbeResult<std::uint32_t> QueryOsMajorVersion() {
  OSVERSIONINFOEXW version;
  ZeroMemory(&version, sizeof version);
  // Set before the call, which fails on a size it does not know.
  version.dwOSVersionInfoSize = sizeof version;  // 284: the extended record
  if (!GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&version))) return {};
  return ReadValue<std::uint32_t>(version.dwMajorVersion);
}

}  // namespace tvkdma

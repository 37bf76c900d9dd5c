#include "probes/physical_memory_map_reader.h"

#include <windows.h>

#include "owners/scoped_hkey_win.h"

namespace tvkdma {
namespace {

constexpr wchar_t kPhysicalMemoryKey[] = L"HARDWARE\\RESOURCEMAP\\System Resources\\Physical Memory";
constexpr wchar_t kTranslatedValue[] = L".Translated";

// Room for 254 memory runs in one list; XP lists a handful. A longer value does not fit, the
// query says so, and the map is taken as unreadable.
constexpr DWORD kMapBufferBytes = 4096;

// The value's bytes into `data`; false when there is no value of the map's type that fits.
bool QueryMapValue(BYTE* data, DWORD& dataSize) {
  ScopedHkey key;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kPhysicalMemoryKey, 0, KEY_READ, key.receive()) != ERROR_SUCCESS) {
    return false;
  }
  DWORD type = REG_NONE;
  return RegQueryValueExW(key.get(), kTranslatedValue, nullptr, &type, data, &dataSize) == ERROR_SUCCESS &&
         type == REG_RESOURCE_LIST;
}

}  // namespace

MemoryRuns ReadPhysicalMemoryRuns() {
  BYTE data[kMapBufferBytes];
  DWORD dataSize = sizeof data;
  // No bytes at all read as no runs, like any other map that cannot be trusted.
  if (!QueryMapValue(data, dataSize)) dataSize = 0;
  return ParsePhysicalMemoryMap(data, dataSize);
}

}  // namespace tvkdma

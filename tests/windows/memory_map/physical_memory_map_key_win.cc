/*
 * Puts a chosen value where the physical memory map is kept in the registry, and removes it again.
 * Setting creates the three keys from the top down, writes the value and reads it back, so success
 * means that the registry holds exactly the given type and bytes. Deleting walks the same list in
 * reverse.
 */
#include "physical_memory_map_key_win.h"

#include <cstring>
#include <initializer_list>

#include "owners/scoped_hkey_win.h"

namespace memory_map_test {
namespace {

// From the top down; each key is made below the one before it.
const wchar_t* const kKeys[] = {L"HARDWARE\\RESOURCEMAP", L"HARDWARE\\RESOURCEMAP\\System Resources",
                                L"HARDWARE\\RESOURCEMAP\\System Resources\\Physical Memory"};

LONG CreateVolatileKey(const wchar_t* path, tvkdma::ScopedHkey& key) {
  return RegCreateKeyExW(HKEY_LOCAL_MACHINE, path, 0, nullptr, REG_OPTION_VOLATILE, KEY_READ | KEY_WRITE, nullptr,
                         key.receive(), nullptr);
}

}  // namespace

LONG SetPhysicalMemoryMap(DWORD type, const std::vector<unsigned char>& bytes) {
  for (const wchar_t* path : {kKeys[0], kKeys[1]}) {
    tvkdma::ScopedHkey parent;
    const LONG status = CreateVolatileKey(path, parent);
    if (status != ERROR_SUCCESS) return status;
  }
  tvkdma::ScopedHkey key;
  LONG status = CreateVolatileKey(kKeys[2], key);
  if (status != ERROR_SUCCESS) return status;
  status = RegSetValueExW(key.get(), L".Translated", 0, type, bytes.empty() ? nullptr : bytes.data(),
                          static_cast<DWORD>(bytes.size()));
  if (status != ERROR_SUCCESS) return status;
  // The spare byte keeps the buffer from being empty when `bytes` is, and lets a stored value one
  // byte too long show up as a size mismatch.
  std::vector<unsigned char> stored(bytes.size() + 1);
  DWORD storedType = REG_NONE;
  DWORD storedSize = static_cast<DWORD>(stored.size());
  status = RegQueryValueExW(key.get(), L".Translated", nullptr, &storedType, stored.data(), &storedSize);
  if (status != ERROR_SUCCESS) return status;
  const bool same = storedType == type && storedSize == bytes.size() &&
                    (bytes.empty() || std::memcmp(stored.data(), bytes.data(), bytes.size()) == 0);
  return same ? ERROR_SUCCESS : ERROR_INVALID_DATA;
}

void DeletePhysicalMemoryMap() {
  // Goes from the deepest key up because RegDeleteKeyW refuses a key that still has subkeys.
  // Results are ignored, so calling this with no map in place is fine.
  for (int i = 2; i >= 0; --i) RegDeleteKeyW(HKEY_LOCAL_MACHINE, kKeys[i]);
}

}  // namespace memory_map_test

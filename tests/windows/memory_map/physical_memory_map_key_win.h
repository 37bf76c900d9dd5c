// Puts a physical memory map into this Wine prefix's registry, where Windows keeps its own.
// Wine has no HKLM\HARDWARE\RESOURCEMAP, and below HKLM\HARDWARE only volatile keys can be made:
// they last as long as the running wineserver.
#ifndef TVKDMA_TESTS_WINDOWS_MEMORY_MAP_PHYSICAL_MEMORY_MAP_KEY_WIN_H_
#define TVKDMA_TESTS_WINDOWS_MEMORY_MAP_PHYSICAL_MEMORY_MAP_KEY_WIN_H_

#include <windows.h>

#include <vector>

namespace memory_map_test {

// Makes the key (and the keys above it that are missing, all volatile) and sets its value
// ".Translated" to `bytes` with the registry type `type`, then reads it back. ERROR_SUCCESS, or
// the first status that was not.
LONG SetPhysicalMemoryMap(DWORD type, const std::vector<unsigned char>& bytes);

// Deletes the key and the keys above it up to HARDWARE, as far as they exist.
void DeletePhysicalMemoryMap();

}  // namespace memory_map_test

#endif  // TVKDMA_TESTS_WINDOWS_MEMORY_MAP_PHYSICAL_MEMORY_MAP_KEY_WIN_H_

// Watches COM's task allocator (CoTaskMemAlloc and CoTaskMemFree, and with them every BSTR) for
// blocks that are never freed: a BSTR left in a VARIANT that nobody cleared stays live.
//
// The automation library keeps freed strings in a cache of its own instead of freeing them,
// unless OANOCACHE is in the environment when the process starts: the tests that use the spy
// run with OANOCACHE=1, and WatchTaskMemory fails without it.
#ifndef TVKDMA_TESTS_WINDOWS_TASK_MEMORY_SPY_WIN_H_
#define TVKDMA_TESTS_WINDOWS_TASK_MEMORY_SPY_WIN_H_

#include <cstddef>

namespace tvkdma_test {

// Registers the spy for the rest of the process (once; later calls only check). False when
// OANOCACHE is unset or COM refuses the spy.
bool WatchTaskMemory();

// The blocks allocated since the watch began and not freed yet.
std::size_t LiveTaskMemoryBlocks();
// The blocks allocated since the watch began, freed or not: what shows that a check of the
// live ones watched anything.
std::size_t TaskMemoryAllocations();

}  // namespace tvkdma_test

#endif  // TVKDMA_TESTS_WINDOWS_TASK_MEMORY_SPY_WIN_H_

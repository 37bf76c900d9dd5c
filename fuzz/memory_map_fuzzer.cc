// The physical memory map's parser over any bytes: it must never read outside them, and every
// run it gives must be one that the PCI rule can test soundly.
#include <cstddef>
#include <cstdint>

#include "memory_map/physical_memory_map.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const tvkdma::MemoryRuns runs = tvkdma::ParsePhysicalMemoryMap(data, size);
  if (runs.count > tvkdma::kMemoryRunCapacity) __builtin_trap();
  for (std::size_t i = 0; i < runs.count; ++i) {
    const tvkdma::MemoryRun& run = runs.runs[i];
    // Never empty, never past 2^64, and holding its first and last byte.
    if (run.length == 0 || run.start > ~std::uint64_t{0} - (run.length - 1)) __builtin_trap();
    if (!tvkdma::LiesInMemoryRun(run.start, runs) || !tvkdma::LiesInMemoryRun(run.start + (run.length - 1), runs)) {
      __builtin_trap();
    }
  }
  return 0;
}

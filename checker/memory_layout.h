// The five facts of one run, each as its probe gave it.
#ifndef TVKDMA_CHECKER_MEMORY_LAYOUT_H_
#define TVKDMA_CHECKER_MEMORY_LAYOUT_H_

#include <cstdint>
#include <optional>

#include "checker/probe_result.h"

namespace tvkdma {

// The lowest device memory range start above 16 MB; read and empty when there is none.
using PciSpaceResult = ProbeResult<std::optional<std::uint64_t>>;

struct MemoryLayout {
  ProbeResult<std::uint32_t> osMajorVersion;
  PciSpaceResult pciSpaceStart;
  ProbeResult<std::uint32_t> dmaAreaStart;     // the registry's 32-bit values
  ProbeResult<std::uint32_t> dmaAreaSize;
  ProbeResult<std::uint64_t> installedMemory;  // the counted modules' capacities; 0 when none was counted
};

inline constexpr std::uint64_t ToMegabytes(std::uint64_t bytes) { return bytes >> 20; }

// Both parts are 32-bit values (0 when not read), so the sum stays below 2^33 and never wraps.
inline constexpr std::uint64_t AreaEnd(const MemoryLayout& layout) {
  return std::uint64_t{layout.dmaAreaStart.value} + layout.dmaAreaSize.value;
}

}  // namespace tvkdma

#endif  // TVKDMA_CHECKER_MEMORY_LAYOUT_H_

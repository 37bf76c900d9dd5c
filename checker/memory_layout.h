// The five facts of one run, and what their values mean.
#ifndef TVKDMA_CHECKER_MEMORY_LAYOUT_H_
#define TVKDMA_CHECKER_MEMORY_LAYOUT_H_

#include <cstdint>

namespace tvkdma {

struct MemoryLayout {
  std::uint32_t osMajorVersion = 0;   // 0 when the version query failed
  std::uint64_t pciSpaceStart = 0;    // all ones when no device range lies above 16 MB; 1 on failure
  std::uint64_t dmaAreaStart = 0;     // 32-bit registry value, 0 when absent
  std::uint64_t dmaAreaSize = 0;      // 32-bit registry value, 0 when absent
  std::uint64_t installedMemory = 0;  // 0 when no module was counted; 1 on failure
};

inline constexpr std::uint64_t kNoPciSpace = ~std::uint64_t{0};
// What a WMI query that failed gives; no real start address or memory size is 1.
inline constexpr std::uint64_t kWmiProbeFailed = 1;

inline constexpr std::uint64_t ToMegabytes(std::uint64_t bytes) { return bytes >> 20; }

// Both parts are 32-bit values, so the sum stays below 2^33 and never wraps.
inline constexpr std::uint64_t AreaEnd(const MemoryLayout& layout) {
  return layout.dmaAreaStart + layout.dmaAreaSize;
}

}  // namespace tvkdma

#endif  // TVKDMA_CHECKER_MEMORY_LAYOUT_H_

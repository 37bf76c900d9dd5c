// The runs of physical memory that Windows uses as RAM, read from the bytes of the registry
// value that lists them (a REG_RESOURCE_LIST), and the PCI probe's rule that follows from them:
// no device decodes addresses that the memory controller gives to RAM, so a device memory range
// that starts inside a run is no start of the PCI address space.
#ifndef TVKDMA_MEMORY_MAP_PHYSICAL_MEMORY_MAP_H_
#define TVKDMA_MEMORY_MAP_PHYSICAL_MEMORY_MAP_H_

#include <cstddef>
#include <cstdint>

namespace tvkdma {

// The bytes from `start` up to, not including, start + length; length is never 0, and the run
// never passes 2^64 (it may end exactly there).
struct MemoryRun {
  std::uint64_t start;
  std::uint64_t length;
};

// A fixed set, so that reading the map allocates nothing. 256 runs are more than a map of the
// reader's buffer can hold (4 KB: 254 descriptors); real machines list a handful.
inline constexpr std::size_t kMemoryRunCapacity = 256;

struct MemoryRuns {
  std::size_t count = 0;
  MemoryRun runs[kMemoryRunCapacity];  // the first `count` are set
};

// The memory runs of a resource list, as 32-bit Windows lays it out; no runs at all when the
// bytes are malformed (the rules are at the definition). Memory descriptors only: every other
// type is skipped.
MemoryRuns ParsePhysicalMemoryMap(const unsigned char* bytes, std::size_t size);

// True when `address` lies in one of the runs: start <= address < start + length.
bool LiesInMemoryRun(std::uint64_t address, const MemoryRuns& runs);

// The PCI probe's rule for one device memory range: its start counts when it lies above 16 MB
// and not inside memory that Windows uses as RAM. With no runs this is the 16 MB rule alone.
bool CountsAsPciSpaceStart(std::uint64_t rangeStart, const MemoryRuns& ramRuns);

}  // namespace tvkdma

#endif  // TVKDMA_MEMORY_MAP_PHYSICAL_MEMORY_MAP_H_

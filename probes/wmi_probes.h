// The installed memory and the start of the PCI address space, from WMI on the local machine.
#ifndef TVKDMA_PROBES_WMI_PROBES_H_
#define TVKDMA_PROBES_WMI_PROBES_H_

#include <cstdint>

#include "checker/text_io.h"

namespace tvkdma {

// The lowest device memory range starting above 16 MB and not inside the RAM that Windows lists
// in its registry (see physical_memory_map_reader.h); all ones when there is none.
// On failure writes one line to `out`, flushed, and gives 1.
std::uint64_t QueryPciSpaceStart(TextOutput& out);

// The sum of the counted memory modules' capacities; 0 when none was counted.
// On failure writes one line to `out`, flushed, and gives 1.
std::uint64_t QueryInstalledMemory(TextOutput& out);

}  // namespace tvkdma

#endif  // TVKDMA_PROBES_WMI_PROBES_H_

// The installed memory and the start of the PCI address space, from WMI on the local machine.
#ifndef TVKDMA_PROBES_WMI_PROBES_H_
#define TVKDMA_PROBES_WMI_PROBES_H_

#include <cstdint>

#include "checker/memory_layout.h"
#include "checker/probe_result.h"
#include "checker/text_io.h"

namespace tvkdma {

// The lowest device memory range starting above 16 MB and not inside the RAM that Windows lists
// in its registry (see physical_memory_map_reader.h); empty when there is none.
// When it is not read, one line saying why has been written to `out` and flushed.
PciSpaceResult QueryPciSpaceStart(TextOutput& out);

// The sum of the counted memory modules' capacities; 0 when none was counted.
// When it is not read, one line saying why has been written to `out` and flushed.
ProbeResult<std::uint64_t> QueryInstalledMemory(TextOutput& out);

}  // namespace tvkdma

#endif  // TVKDMA_PROBES_WMI_PROBES_H_

// The runs of physical memory that Windows uses as RAM, as Windows itself lists them in the
// registry: value ".Translated" of HKLM\HARDWARE\RESOURCEMAP\System Resources\Physical Memory.
#ifndef TVKDMA_PROBES_PHYSICAL_MEMORY_MAP_READER_H_
#define TVKDMA_PROBES_PHYSICAL_MEMORY_MAP_READER_H_

#include "memory_map/physical_memory_map.h"

namespace tvkdma {

// No runs when the key or the value is missing, when the value is no REG_RESOURCE_LIST, longer
// than the reader's buffer (4 KB) or malformed. Writes nothing, whatever happens.
MemoryRuns ReadPhysicalMemoryRuns();

}  // namespace tvkdma

#endif  // TVKDMA_PROBES_PHYSICAL_MEMORY_MAP_READER_H_

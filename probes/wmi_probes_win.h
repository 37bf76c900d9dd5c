// The WMI probes with the COM start-up calls given, so that tests can make those fail.
#ifndef TVKDMA_PROBES_WMI_PROBES_WIN_H_
#define TVKDMA_PROBES_WMI_PROBES_WIN_H_

#include <cstdint>

#include "checker/text_io.h"
#include "memory_map/physical_memory_map.h"
#include "probes/wmi_connection_win.h"
#include "probes/wmi_probes.h"

namespace tvkdma {

PciSpaceResult QueryPciSpaceStart(TextOutput& out, const ComStartup& startup);
// With the RAM runs given instead of read from the registry.
PciSpaceResult QueryPciSpaceStart(TextOutput& out, const ComStartup& startup, const MemoryRuns& ramRuns);
ProbeResult<std::uint64_t> QueryInstalledMemory(TextOutput& out, const ComStartup& startup);

}  // namespace tvkdma

#endif  // TVKDMA_PROBES_WMI_PROBES_WIN_H_

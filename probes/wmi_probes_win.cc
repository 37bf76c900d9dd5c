#include "probes/wmi_probes.h"

namespace tvkdma {

// Placeholder until the WMI probes land.
std::uint64_t QueryPciSpaceStart(std::ostream&) { return 1; }
std::uint64_t QueryInstalledMemory(std::ostream&) { return 1; }

}  // namespace tvkdma

// The WMI probes with the COM start-up calls given, so that tests can make those fail.
#ifndef TVKDMA_PROBES_WMI_PROBES_WIN_H_
#define TVKDMA_PROBES_WMI_PROBES_WIN_H_

#include <cstdint>

#include "checker/text_io.h"
#include "probes/wmi_connection_win.h"
#include "probes/wmi_probes.h"

namespace tvkdma {

std::uint64_t QueryPciSpaceStart(TextOutput& out, const ComStartup& startup);
std::uint64_t QueryInstalledMemory(TextOutput& out, const ComStartup& startup);

}  // namespace tvkdma

#endif  // TVKDMA_PROBES_WMI_PROBES_WIN_H_

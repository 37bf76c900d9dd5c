/*
 * Each method passes its call to the free function of the same name, adding where needed the
 * output for the WMI probes' failure lines or the tool's time limit.
 */
#include "programs/windows_platform_win.h"

#include "probes/driver_parameters.h"
#include "probes/os_version.h"
#include "probes/wmi_probes.h"
#include "reconfigure/reconfiguration_launcher.h"

namespace tvkdma {

// Without the namespace qualifier the method would find itself first and recurse without end.
ProbeResult<std::uint32_t> WindowsPlatform::QueryOsMajorVersion() { return tvkdma::QueryOsMajorVersion(); }

PciSpaceResult WindowsPlatform::QueryPciSpaceStart() { return tvkdma::QueryPciSpaceStart(out_); }

ProbeResult<std::uint32_t> WindowsPlatform::ReadDriverParameter(DriverParameter parameter) {
  // Any parameter other than AreaStart reads the size value.
  return tvkdma::ReadDriverParameter(parameter == DriverParameter::AreaStart ? kAreaStartValueName
                                                                              : kAreaSizeValueName);
}

ProbeResult<std::uint64_t> WindowsPlatform::QueryInstalledMemory() { return tvkdma::QueryInstalledMemory(out_); }

bool WindowsPlatform::LaunchReconfiguration(std::uint32_t dmaSizeMb, std::uint32_t ramSizeMb) {
  return tvkdma::LaunchReconfiguration(dmaSizeMb, ramSizeMb, toolTimeLimitMs_);
}

}  // namespace tvkdma

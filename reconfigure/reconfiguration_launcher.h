// Runs the driver maker's management tool with the new sizes, for at most five seconds.
#ifndef TVKDMA_RECONFIGURE_RECONFIGURATION_LAUNCHER_H_
#define TVKDMA_RECONFIGURE_RECONFIGURATION_LAUNCHER_H_

#include <cstdint>

namespace tvkdma {

// True when every step of starting, waiting for and closing the tool went through.
bool LaunchReconfiguration(std::uint32_t dmaSizeMb, std::uint32_t ramSizeMb);

}  // namespace tvkdma

#endif  // TVKDMA_RECONFIGURE_RECONFIGURATION_LAUNCHER_H_

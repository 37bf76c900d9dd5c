// Runs the driver maker's management tool with the new sizes, for at most the time it is given:
// the released programs give it five seconds.
#ifndef TVKDMA_RECONFIGURE_RECONFIGURATION_LAUNCHER_H_
#define TVKDMA_RECONFIGURE_RECONFIGURATION_LAUNCHER_H_

#include <cstdint>

namespace tvkdma {

// True when every step of starting, waiting for and closing the tool went through. A tool still
// running after `timeLimitMs` is ended with exit code 0 and not waited for any further.
bool LaunchReconfiguration(std::uint32_t dmaSizeMb, std::uint32_t ramSizeMb, std::uint32_t timeLimitMs);

}  // namespace tvkdma

#endif  // TVKDMA_RECONFIGURE_RECONFIGURATION_LAUNCHER_H_

// The time limits of a run, and those of the released programs as the guide for the field
// states them; the test release_limits holds each to the guide's words. Test builds of the
// programs pass shorter ones.
#ifndef TVKDMA_PROGRAMS_RUN_LIMITS_H_
#define TVKDMA_PROGRAMS_RUN_LIMITS_H_

#include <cstdint>

namespace tvkdma {

struct RunLimits {
  std::uint32_t wmiMs;   // the run for installers' limit on the WMI probes
  std::uint32_t toolMs;  // the management tool's, in both programs
};

// "WMI has 2 minutes to answer"; the tool runs "for at most 5 seconds".
inline constexpr RunLimits kReleaseLimits = {2 * 60 * 1000, 5 * 1000};

}  // namespace tvkdma

#endif  // TVKDMA_PROGRAMS_RUN_LIMITS_H_

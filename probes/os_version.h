// The system's major version, which tells XP (5) from its successors.
#ifndef TVKDMA_PROBES_OS_VERSION_H_
#define TVKDMA_PROBES_OS_VERSION_H_

#include <cstdint>

#include "checker/probe_result.h"

namespace tvkdma {

// The major version the system reports; not read when the query fails.
ProbeResult<std::uint32_t> QueryOsMajorVersion();

}  // namespace tvkdma

#endif  // TVKDMA_PROBES_OS_VERSION_H_

// The driver's reserved area from its service parameters, and the system's major version.
#ifndef TVKDMA_PROBES_DRIVER_PARAMETERS_H_
#define TVKDMA_PROBES_DRIVER_PARAMETERS_H_

#include <cstdint>

namespace tvkdma {

// The value's first 32 bits, zero-extended; 0 when the key or the value is missing.
std::uint64_t ReadDriverParameter(const wchar_t* valueName);

// The major version the system reports; 0 when the query fails.
std::uint32_t QueryOsMajorVersion();

}  // namespace tvkdma

#endif  // TVKDMA_PROBES_DRIVER_PARAMETERS_H_

// The driver's reserved area, from its service parameters in the registry.
#ifndef TVKDMA_PROBES_DRIVER_PARAMETERS_H_
#define TVKDMA_PROBES_DRIVER_PARAMETERS_H_

#include <cstdint>

#include "checker/probe_result.h"

namespace tvkdma {

// Below HKEY_LOCAL_MACHINE; only read, never written.
inline constexpr wchar_t kDriverParametersKey[] = L"SYSTEM\\CurrentControlSet\\Services\\TvkDma0\\Parameters";
inline constexpr wchar_t kAreaStartValueName[] = L"HighMemoryAreaReservedStart";
inline constexpr wchar_t kAreaSizeValueName[] = L"HighMemoryAreaReservedSize";

// The value's 32 bits, whatever its type; a shorter value fills the low bytes.
// Not read when the key or the value is missing or the value is longer than 4 bytes.
ProbeResult<std::uint32_t> ReadDriverParameter(const wchar_t* valueName);

}  // namespace tvkdma

#endif  // TVKDMA_PROBES_DRIVER_PARAMETERS_H_

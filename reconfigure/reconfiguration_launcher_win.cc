#include "reconfigure/reconfiguration_launcher.h"

namespace tvkdma {

// Placeholder until the launcher lands.
bool LaunchReconfiguration(std::uint32_t, std::uint32_t) { return false; }

}  // namespace tvkdma

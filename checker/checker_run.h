// One run of the checker, from the first probe to the exit code.
#ifndef TVKDMA_CHECKER_CHECKER_RUN_H_
#define TVKDMA_CHECKER_CHECKER_RUN_H_

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "checker/memory_layout.h"

namespace tvkdma {

struct RunOptions {
  bool autoUpdate = false;
  bool autoUpdateOnlyIfOverlap = false;
};

// Calls the four probes in their fixed order.
MemoryLayout ProbeSystem(const PlatformOperations& platform);

// The arguments after the program's name. Writes the usage text and gives nothing at the
// first argument that is not an option.
std::optional<RunOptions> ParseOptions(const std::vector<std::string>& arguments, std::ostream& out);

// Asks the update question; true only for the answer "y".
bool AskForUpdate(std::istream& in, std::ostream& out);

// The whole run. Returns the exit code, which is 0 on every path.
int RunChecker(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
               const PlatformOperations& platform);

}  // namespace tvkdma

#endif  // TVKDMA_CHECKER_CHECKER_RUN_H_

// One run of the checker, from the first probe to the exit code.
#ifndef TVKDMA_CHECKER_CHECKER_RUN_H_
#define TVKDMA_CHECKER_CHECKER_RUN_H_

#include <cstddef>
#include <optional>

#include "checker/memory_layout.h"
#include "checker/text_io.h"

namespace tvkdma {

struct RunOptions {
  bool autoUpdate = false;
  bool autoUpdateOnlyIfOverlap = false;
};

// The arguments after the program's name, as the system hands them over.
struct Arguments {
  const char* const* values = nullptr;
  std::size_t count = 0;
};

// Calls the four probes in their fixed order.
MemoryLayout ProbeSystem(PlatformOperations& platform);

// Writes the usage text and gives nothing at the first argument that is not an option.
std::optional<RunOptions> ParseOptions(Arguments arguments, TextOutput& out);

// Asks the update question; true only for the answer "y".
bool AskForUpdate(TextInput& in, TextOutput& out);

// The whole run. Returns the exit code, which is 0 on every path.
int RunChecker(Arguments arguments, TextInput& in, TextOutput& out, PlatformOperations& platform);

}  // namespace tvkdma

#endif  // TVKDMA_CHECKER_CHECKER_RUN_H_

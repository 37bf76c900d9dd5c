// One run of the checker, from the first probe to the exit code, and the steps that other entry
// points compose.
#ifndef TVKDMA_CHECKER_CHECKER_RUN_H_
#define TVKDMA_CHECKER_CHECKER_RUN_H_

#include <cstddef>
#include <optional>

#include "checker/diagnosis.h"
#include "checker/memory_layout.h"
#include "checker/platform_operations.h"
#include "checker/run_options.h"
#include "checker/text_io.h"

namespace tvkdma {

// The arguments after the program's name, as typed: the system hands them over in UTF-16 (its
// ANSI copy would turn a minus sign or a fullwidth hyphen into "-").
struct Arguments {
  const wchar_t* const* values = nullptr;
  std::size_t count = 0;
};

// The arguments of a wide entry point's argc and argv, the program's name left out.
inline Arguments ArgumentsAfterProgramName(int argc, const wchar_t* const* argv) {
  return {argv + 1, argc > 0 ? static_cast<std::size_t>(argc - 1) : 0};
}

// What became of the recommended settings.
enum class UpdateOutcome {
  NotOffered,  // no update is advisable for this layout and these options
  Withheld,    // the settings cannot be computed; the line saying why was written
  Declined,    // the question was not answered yes
  Applied,     // the tool was run with the new settings
  Failed,      // the tool could not be run
};

// What one run did, for entry points that judge it.
struct RunOutcome {
  MemoryLayout layout;
  Diagnosis diagnosis;
  UpdateOutcome update = UpdateOutcome::NotOffered;
};

// True when a WMI query failed, so that the finding rests on a value that was not read.
inline bool WmiQueryFailed(const MemoryLayout& layout) {
  return !layout.pciSpaceStart.read || !layout.installedMemory.read;
}

// Calls the probes in their fixed order: the version, the PCI start, the driver's two values and
// the installed memory.
MemoryLayout ProbeSystem(PlatformOperations& platform);

void WriteBanner(TextOutput& out);

// Writes the usage text and gives nothing at the first argument that is not an option.
std::optional<RunOptions> ParseOptions(Arguments arguments, TextOutput& out);

// Asks the update question; true only for the answer "y".
bool AskForUpdate(TextInput& in, TextOutput& out);

// Everything after the options were accepted: the report, the finding, the update and the end of
// the run, with the final wait where the options allow it.
RunOutcome CheckLayout(const MemoryLayout& layout, const RunOptions& options, TextInput& in, TextOutput& out,
                       PlatformOperations& platform);

// The checker's whole run. Returns the exit code, which is 0 on every path.
int RunChecker(Arguments arguments, TextInput& in, TextOutput& out, PlatformOperations& platform);

}  // namespace tvkdma

#endif  // TVKDMA_CHECKER_CHECKER_RUN_H_

// Judging where the driver's reserved area lies, and moving it where it belongs.
#ifndef TVKDMA_CHECKER_DIAGNOSIS_H_
#define TVKDMA_CHECKER_DIAGNOSIS_H_

#include <cstdint>

#include "checker/memory_layout.h"
#include "checker/platform_operations.h"
#include "checker/text_io.h"

namespace tvkdma {

// In the order in which Diagnose tries them.
enum class Finding {
  NotInstalled,
  NoReservedMemory,
  UnsupportedSystem,
  Optimal,
  OverlapsPciSpace,
  MemoryWasted,
  ExceedsInstalledMemory,
  NoFinding,
};

struct Diagnosis {
  Finding finding = Finding::NoFinding;
  bool updateAdvisable = false;
};

struct Recommendation {
  std::uint32_t newAreaStart = 0;  // only shown to the user
  std::uint32_t ramSizeMb = 0;     // new end of the usable RAM, handed to the tool
  std::uint32_t dmaSizeMb = 0;     // size of the area, handed to the tool
};

// Writes the finding's message and, for the last five findings, a blank line after it (the
// messages of an overlap and of an area beyond the installed memory end in a line feed of
// their own, so two empty lines follow them).
Diagnosis Diagnose(const MemoryLayout& layout, bool autoUpdateOnlyIfOverlap, TextOutput& out);

// The area ends at the lower of the installed memory and the PCI start, in whole megabytes; the
// tool is given its size in whole megabytes, rounded down.
Recommendation RecommendSettings(const MemoryLayout& layout);

// The line that says why the recommended settings cannot be applied to this layout, or null
// when they can: the new RAM end is unknown (a WMI value not read, or no memory module counted),
// lies above 4 GB, or leaves no room below it for the area.
const char* RecommendationObstacle(const MemoryLayout& layout);

// Writes the update line, runs the management tool through the platform and writes how that
// went; true when the tool was run with the new settings.
bool ApplyRecommendation(const MemoryLayout& layout, PlatformOperations& platform, TextOutput& out);

}  // namespace tvkdma

#endif  // TVKDMA_CHECKER_DIAGNOSIS_H_

#include "checker/diagnosis.h"

#include <algorithm>

#include "checker/number_format.h"

namespace tvkdma {

Diagnosis Diagnose(const MemoryLayout& layout, bool autoUpdateOnlyIfOverlap, TextOutput& out) {
  const std::uint64_t pci = layout.pciSpaceStart;
  const std::uint64_t end = AreaEnd(layout);
  const std::uint64_t installed = layout.installedMemory;

  if (layout.dmaAreaStart == 0) {
    Write(out, "Trevok TvkDma is not installed.\n");
    return {Finding::NotInstalled, false};
  }
  if (layout.dmaAreaSize == 0) {
    Write(out, "Trevok TvkDma is installed with 0 MB of non-paged memory.\n");
    return {Finding::NoReservedMemory, false};
  }
  if (layout.osMajorVersion >= 6) {
    Write(out, "This program is only supported on Windows XP 32-bit\n");
    return {Finding::UnsupportedSystem, false};
  }

  Diagnosis diagnosis;
  // An area that ends at the PCI start is optimal only where that memory is installed: with less
  // installed it lies beyond the memory and is taken as such below.
  if (pci == end && (installed == 0 || installed >= end)) {
    Write(out, "Trevok TvkDma is optimaly configured.\n");
    diagnosis = {Finding::Optimal, false};
  } else if (pci < end) {
    Write(out,
          "Trevok TvkDma memory overlaps the PCI address space. This could cause a memory corruption and PC "
          "instability.\n\n");
    diagnosis = {Finding::OverlapsPciSpace, installed != 0};
  } else if (installed > pci) {
    Write(out, "Trevok TvkDma is not optimaly configured; ");
    WriteDecimal(out, ToMegabytes(pci - end));
    Write(out, " MB of memory is wasted.\n");
    diagnosis = {Finding::MemoryWasted, !autoUpdateOnlyIfOverlap};
  } else if (installed != 0 && installed < end) {
    Write(out,
          "Trevok TvkDma is using more memory then is available on the PC. This could cause a memory corruption "
          "and PC instability.\n\n");
    diagnosis = {Finding::ExceedsInstalledMemory, true};
  } else {
    diagnosis = {Finding::NoFinding, false};
  }
  Write(out, "\n");
  return diagnosis;
}

namespace {

// The new end of the usable RAM in whole megabytes, before it is cut to the tool's 32 bits.
std::uint64_t NewRamEndMb(const MemoryLayout& layout) {
  return std::min(ToMegabytes(layout.installedMemory), ToMegabytes(layout.pciSpaceStart));
}

}  // namespace

Recommendation RecommendSettings(const MemoryLayout& layout) {
  Recommendation recommendation;
  recommendation.ramSizeMb = static_cast<std::uint32_t>(NewRamEndMb(layout));
  recommendation.dmaSizeMb = static_cast<std::uint32_t>(ToMegabytes(layout.dmaAreaSize));
  // 32-bit arithmetic on purpose: a RAM end of 4096 MB shifts to 0 and the start wraps below it.
  const std::uint32_t ramEnd = static_cast<std::uint32_t>(recommendation.ramSizeMb << 20);
  recommendation.newAreaStart = static_cast<std::uint32_t>(ramEnd - static_cast<std::uint32_t>(layout.dmaAreaSize));
  return recommendation;
}

const char* RecommendationObstacle(const MemoryLayout& layout) {
  const std::uint64_t ramEndMb = NewRamEndMb(layout);
  if (ramEndMb == 0) {
    return "The recommended settings cannot be computed: the installed memory or the start of the PCI address "
           "space is unknown.\n";
  }
  // The driver's start is a 32-bit value: an area ending above 4 GB cannot be described to it.
  if (ramEndMb > 4096) {
    return "The recommended settings cannot be computed: the new end of the usable memory lies above 4 GB.\n";
  }
  if (layout.dmaAreaSize >= ramEndMb << 20) {
    return "The recommended settings cannot be computed: the reserved area does not fit below the new end of "
           "the usable memory.\n";
  }
  return nullptr;
}

void ApplyRecommendation(const MemoryLayout& layout, PlatformOperations& platform, TextOutput& out) {
  const Recommendation recommendation = RecommendSettings(layout);
  Write(out, "\nUpdating Trevok TvkDma start address at ");
  WriteHex(out, recommendation.newAreaStart);
  Write(out, " (");
  WriteDecimal(out, recommendation.newAreaStart >> 20);
  Write(out, " MB)...\n");
  // The tool may run for seconds: show what is happening before it starts.
  out.Flush();
  if (platform.LaunchReconfiguration(recommendation.dmaSizeMb, recommendation.ramSizeMb)) {
    Write(out, "\nUpdate succeded.\n");
    Write(out, "\nYOU MUST REBOOT THE PC.\n");
  } else {
    Write(out, "\nUpdate failed.  Verify that hwcontrol.exe is present in the current directory.\n");
  }
}

}  // namespace tvkdma

#include "checker/diagnosis.h"

#include <algorithm>

#include "checker/number_format.h"

namespace tvkdma {

Diagnosis Diagnose(const MemoryLayout& layout, bool autoUpdateOnlyIfOverlap, std::ostream& out) {
  const std::uint64_t pci = layout.pciSpaceStart;
  const std::uint64_t end = AreaEnd(layout);
  const std::uint64_t installed = layout.installedMemory;

  if (layout.dmaAreaStart == 0) {
    out << "Trevok TvkDma is not installed.\n";
    return {Finding::NotInstalled, false};
  }
  if (layout.dmaAreaSize == 0) {
    out << "Trevok TvkDma is installed with 0 MB of non-paged memory.\n";
    return {Finding::NoReservedMemory, false};
  }
  if (layout.osMajorVersion >= 6) {
    out << "This program is only supported on Windows XP 32-bit\n";
    return {Finding::UnsupportedSystem, false};
  }

  Diagnosis diagnosis;
  if (pci == end) {
    out << "Trevok TvkDma is optimaly configured.\n";
    diagnosis = {Finding::Optimal, false};
  } else if (pci < end) {
    out << "Trevok TvkDma memory overlaps the PCI address space. This could cause a memory corruption "
           "and PC instability.\n\n";
    diagnosis = {Finding::OverlapsPciSpace, installed != 0};
  } else if (installed > pci) {
    out << "Trevok TvkDma is not optimaly configured; " << FormatDecimal(ToMegabytes(pci - end))
        << " MB of memory is wasted.\n";
    diagnosis = {Finding::MemoryWasted, !autoUpdateOnlyIfOverlap};
  } else if (installed != 0 && installed < end) {
    out << "Trevok TvkDma is using more memory then is available on the PC. This could cause a memory "
           "corruption and PC instability.\n\n";
    diagnosis = {Finding::ExceedsInstalledMemory, true};
  } else {
    diagnosis = {Finding::NoFinding, false};
  }
  out << "\n";
  return diagnosis;
}

Recommendation RecommendSettings(const MemoryLayout& layout) {
  Recommendation recommendation;
  recommendation.ramSizeMb = static_cast<std::uint32_t>(
      std::min(ToMegabytes(layout.installedMemory), ToMegabytes(layout.pciSpaceStart)));
  recommendation.dmaSizeMb = static_cast<std::uint32_t>(ToMegabytes(layout.dmaAreaSize));
  // 32-bit arithmetic on purpose: a RAM end of 4096 MB shifts to 0 and the start wraps below it.
  const std::uint32_t ramEnd = static_cast<std::uint32_t>(recommendation.ramSizeMb << 20);
  recommendation.newAreaStart = static_cast<std::uint32_t>(ramEnd - static_cast<std::uint32_t>(layout.dmaAreaSize));
  return recommendation;
}

void ApplyRecommendation(const MemoryLayout& layout, const LaunchReconfigurationFn& launchReconfiguration,
                         std::ostream& out) {
  const Recommendation recommendation = RecommendSettings(layout);
  out << "\nUpdating Trevok TvkDma start address at " << FormatHex(recommendation.newAreaStart) << " ("
      << FormatDecimal(recommendation.newAreaStart >> 20) << " MB)...\n";
  // The tool may run for seconds: show what is happening before it starts.
  out.flush();
  if (launchReconfiguration(recommendation.dmaSizeMb, recommendation.ramSizeMb)) {
    out << "\nUpdate succeded.\n";
    out << "\nYOU MUST REBOOT THE PC.\n";
  } else {
    out << "\nUpdate failed.  Verify that hwcontrol.exe is present in the current directory.\n";
  }
}

}  // namespace tvkdma

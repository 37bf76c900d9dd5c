#include "checker/diagnosis.h"

#include <algorithm>

#include "checker/number_format.h"
#include "checker/wording.h"

namespace tvkdma {
namespace {

// A registry value that was not read is as good as 0: the driver has no such setting.
bool IsZero(const ProbeResult<std::uint32_t>& value) { return !value.read || value.value == 0; }

// The new end of the usable RAM in whole megabytes, before it is cut to the tool's 32 bits; 0,
// unknown, when either WMI value was not read. Without a device range above 16 MB it is the
// installed memory's.
std::uint64_t NewRamEndMb(const MemoryLayout& layout) {
  const PciSpaceResult& pci = layout.pciSpaceStart;
  if (!layout.installedMemory.read || !pci.read) return 0;
  const std::uint64_t installedMb = ToMegabytes(layout.installedMemory.value);
  return pci.value ? std::min(installedMb, ToMegabytes(*pci.value)) : installedMb;
}

}  // namespace

// A PCI start that was not read may lie anywhere, so the area is taken to reach into the PCI
// space. An installed memory that was not read is taken as less than the area needs: the area is
// never called optimal or wasteful on it, and the settings that would follow have no RAM end
// (RecommendationObstacle).
Diagnosis Diagnose(const MemoryLayout& layout, bool autoUpdateOnlyIfOverlap, TextOutput& out) {
  if (IsZero(layout.dmaAreaStart)) {
    Write(out, wording::kNotInstalled);
    return {Finding::NotInstalled, false};
  }
  if (IsZero(layout.dmaAreaSize)) {
    Write(out, wording::kNoReservedMemory);
    return {Finding::NoReservedMemory, false};
  }
  // A version that was not read does not keep the run from judging.
  if (layout.osMajorVersion.read && layout.osMajorVersion.value >= 6) {
    Write(out, wording::kUnsupportedSystem);
    return {Finding::UnsupportedSystem, false};
  }

  const std::uint64_t end = AreaEnd(layout);
  const PciSpaceResult& pci = layout.pciSpaceStart;
  const ProbeResult<std::uint64_t>& installed = layout.installedMemory;
  const bool noModuleCounted = installed.read && installed.value == 0;

  Diagnosis diagnosis;
  if (!pci.read || (pci.value && *pci.value < end)) {
    Write(out, wording::kOverlapsPciSpace);
    diagnosis = {Finding::OverlapsPciSpace, !noModuleCounted};
  } else if (pci.value && *pci.value == end && installed.read && (noModuleCounted || installed.value >= end)) {
    // An area that ends at the PCI start is optimal only where that memory is installed: with
    // less installed it lies beyond the memory and is taken as such below.
    Write(out, wording::kOptimal);
    diagnosis = {Finding::Optimal, false};
  } else if (pci.value && installed.read && installed.value > *pci.value) {
    Write(out, wording::kMemoryWastedBefore);
    WriteDecimal(out, ToMegabytes(*pci.value - end));
    Write(out, wording::kMemoryWastedAfter);
    diagnosis = {Finding::MemoryWasted, !autoUpdateOnlyIfOverlap};
  } else if (!installed.read || (!noModuleCounted && installed.value < end)) {
    Write(out, wording::kExceedsInstalledMemory);
    diagnosis = {Finding::ExceedsInstalledMemory, true};
  } else {
    diagnosis = {Finding::NoFinding, false};
  }
  Write(out, "\n");
  return diagnosis;
}

Recommendation RecommendSettings(const MemoryLayout& layout) {
  Recommendation recommendation;
  recommendation.ramSizeMb = static_cast<std::uint32_t>(NewRamEndMb(layout));
  recommendation.dmaSizeMb = static_cast<std::uint32_t>(ToMegabytes(layout.dmaAreaSize.value));
  // 32-bit arithmetic on purpose: a RAM end of 4096 MB shifts to 0 and the start wraps below it.
  const std::uint32_t ramEnd = static_cast<std::uint32_t>(recommendation.ramSizeMb << 20);
  recommendation.newAreaStart = static_cast<std::uint32_t>(ramEnd - layout.dmaAreaSize.value);
  return recommendation;
}

const char* RecommendationObstacle(const MemoryLayout& layout) {
  const std::uint64_t ramEndMb = NewRamEndMb(layout);
  if (ramEndMb == 0) {
    return wording::kCannotComputeUnknown;
  }
  // The driver's start is a 32-bit value: an area ending above 4 GB cannot be described to it.
  if (ramEndMb > 4096) {
    return wording::kCannotComputeAbove4Gb;
  }
  if (layout.dmaAreaSize.value >= ramEndMb << 20) {
    return wording::kCannotComputeNoRoom;
  }
  return nullptr;
}

bool ApplyRecommendation(const MemoryLayout& layout, PlatformOperations& platform, TextOutput& out) {
  const Recommendation recommendation = RecommendSettings(layout);
  Write(out, wording::kUpdatingBefore);
  WriteHex(out, recommendation.newAreaStart);
  Write(out, " (");
  WriteDecimal(out, recommendation.newAreaStart >> 20);
  Write(out, wording::kUpdatingAfter);
  // The tool may run for seconds: show what is happening before it starts.
  out.Flush();
  const bool applied = platform.LaunchReconfiguration(recommendation.dmaSizeMb, recommendation.ramSizeMb);
  if (applied) {
    Write(out, wording::kUpdateSucceeded);
    Write(out, wording::kMustReboot);
  } else {
    Write(out, wording::kUpdateFailed);
  }
  return applied;
}

}  // namespace tvkdma

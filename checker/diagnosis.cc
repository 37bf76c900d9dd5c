#include "checker/diagnosis.h"

#include <algorithm>

#include "checker/number_format.h"
#include "checker/wording.h"

namespace tvkdma {

Diagnosis Diagnose(const MemoryLayout& layout, bool autoUpdateOnlyIfOverlap, TextOutput& out) {
  const std::uint64_t pci = layout.pciSpaceStart;
  const std::uint64_t end = AreaEnd(layout);
  const std::uint64_t installed = layout.installedMemory;

  if (layout.dmaAreaStart == 0) {
    Write(out, wording::kNotInstalled);
    return {Finding::NotInstalled, false};
  }
  if (layout.dmaAreaSize == 0) {
    Write(out, wording::kNoReservedMemory);
    return {Finding::NoReservedMemory, false};
  }
  if (layout.osMajorVersion >= 6) {
    Write(out, wording::kUnsupportedSystem);
    return {Finding::UnsupportedSystem, false};
  }

  Diagnosis diagnosis;
  // An area that ends at the PCI start is optimal only where that memory is installed: with less
  // installed it lies beyond the memory and is taken as such below.
  if (pci == end && (installed == 0 || installed >= end)) {
    Write(out, wording::kOptimal);
    diagnosis = {Finding::Optimal, false};
  } else if (pci < end) {
    Write(out, wording::kOverlapsPciSpace);
    diagnosis = {Finding::OverlapsPciSpace, installed != 0};
  } else if (installed > pci) {
    Write(out, wording::kMemoryWastedBefore);
    WriteDecimal(out, ToMegabytes(pci - end));
    Write(out, wording::kMemoryWastedAfter);
    diagnosis = {Finding::MemoryWasted, !autoUpdateOnlyIfOverlap};
  } else if (installed != 0 && installed < end) {
    Write(out, wording::kExceedsInstalledMemory);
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
    return wording::kCannotComputeUnknown;
  }
  // The driver's start is a 32-bit value: an area ending above 4 GB cannot be described to it.
  if (ramEndMb > 4096) {
    return wording::kCannotComputeAbove4Gb;
  }
  if (layout.dmaAreaSize >= ramEndMb << 20) {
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

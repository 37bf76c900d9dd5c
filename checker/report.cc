#include "checker/report.h"

#include <cstdint>

#include "checker/number_format.h"
#include "checker/wording.h"

namespace tvkdma {
namespace {

// What the report has always shown for a WMI value that was not read (1) and for no device range
// above 16 MB (all ones); scripts and people read these lines.
constexpr std::uint64_t kShownNotRead = 1;
constexpr std::uint64_t kShownNoPciSpace = ~std::uint64_t{0};

std::uint64_t ShownPciSpaceStart(const PciSpaceResult& pci) {
  if (!pci.read) return kShownNotRead;
  return pci.value ? *pci.value : kShownNoPciSpace;
}

// "1A000000 (416 MB)" and the line feed.
void WriteAddressLine(TextOutput& out, const char* label, std::uint64_t address) {
  Write(out, label);
  WriteHex(out, address);
  Write(out, " (");
  WriteDecimal(out, ToMegabytes(address));
  Write(out, " MB)\n");
}

}  // namespace

void PrintReport(const MemoryLayout& layout, TextOutput& out) {
  const ProbeResult<std::uint64_t>& installed = layout.installedMemory;
  Write(out, wording::kInstalledLabel);
  if (installed.read && installed.value == 0) {
    Write(out, wording::kUnknown);
  } else {
    WriteDecimal(out, ToMegabytes(installed.read ? installed.value : kShownNotRead));
    Write(out, " MB\n");
  }
  // A registry value that was not read is 0, as the report shows it.
  WriteAddressLine(out, wording::kAreaStartLabel, layout.dmaAreaStart.value);
  WriteAddressLine(out, wording::kAreaEndLabel, AreaEnd(layout));
  Write(out, wording::kAreaSizeLabel);
  WriteDecimal(out, ToMegabytes(layout.dmaAreaSize.value));
  Write(out, " MB\n");
  WriteAddressLine(out, wording::kPciStartLabel, ShownPciSpaceStart(layout.pciSpaceStart));
  Write(out, "\n");
}

}  // namespace tvkdma

/*
 * Writes the report line by line in a fixed order through the free Write helpers, and leaves
 * flushing to the caller.
 */
#include "checker/report.h"

#include "checker/number_format.h"
#include "checker/wording.h"

namespace tvkdma {
namespace {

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
  Write(out, wording::kInstalledLabel);
  // Zero means the amount is not known, so a word stands in for "0 MB"; kUnknown ends in its own
  // line feed, unlike the number.
  if (layout.installedMemory == 0) {
    Write(out, wording::kUnknown);
  } else {
    WriteDecimal(out, ToMegabytes(layout.installedMemory));
    Write(out, " MB\n");
  }
  WriteAddressLine(out, wording::kAreaStartLabel, layout.dmaAreaStart);
  WriteAddressLine(out, wording::kAreaEndLabel, AreaEnd(layout));
  Write(out, wording::kAreaSizeLabel);
  WriteDecimal(out, ToMegabytes(layout.dmaAreaSize));
  Write(out, " MB\n");
  WriteAddressLine(out, wording::kPciStartLabel, layout.pciSpaceStart);
  Write(out, "\n");
}

}  // namespace tvkdma

#include "checker/report.h"

#include "checker/number_format.h"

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
  // Every label is 39 characters wide so that the values line up in column 40.
  Write(out, "Total physical memory:                 ");
  if (layout.installedMemory == 0) {
    Write(out, "unknown\n");
  } else {
    WriteDecimal(out, ToMegabytes(layout.installedMemory));
    Write(out, " MB\n");
  }
  WriteAddressLine(out, "Start address of Trevok TvkDma memory: ", layout.dmaAreaStart);
  WriteAddressLine(out, "End address of Trevok TvkDma memory:   ", AreaEnd(layout));
  Write(out, "Size of Trevok TvkDma memory:          ");
  WriteDecimal(out, ToMegabytes(layout.dmaAreaSize));
  Write(out, " MB\n");
  WriteAddressLine(out, "Start address of PCI address space:    ", layout.pciSpaceStart);
  Write(out, "\n");
}

}  // namespace tvkdma

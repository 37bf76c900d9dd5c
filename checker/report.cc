#include "checker/report.h"

#include <string>

#include "checker/number_format.h"

namespace tvkdma {
namespace {

// "1A000000 (416 MB)"
std::string AddressWithMegabytes(std::uint64_t address) {
  return FormatHex(address) + " (" + FormatDecimal(ToMegabytes(address)) + " MB)";
}

}  // namespace

void PrintReport(const MemoryLayout& layout, std::ostream& out) {
  // Every label is 39 characters wide so that the values line up in column 40.
  out << "Total physical memory:                 "
      << (layout.installedMemory == 0 ? std::string("unknown")
                                      : FormatDecimal(ToMegabytes(layout.installedMemory)) + " MB")
      << "\n";
  out << "Start address of Trevok TvkDma memory: " << AddressWithMegabytes(layout.dmaAreaStart) << "\n";
  out << "End address of Trevok TvkDma memory:   " << AddressWithMegabytes(AreaEnd(layout)) << "\n";
  out << "Size of Trevok TvkDma memory:          " << FormatDecimal(ToMegabytes(layout.dmaAreaSize))
      << " MB\n";
  out << "Start address of PCI address space:    " << AddressWithMegabytes(layout.pciSpaceStart) << "\n";
  out << "\n";
}

}  // namespace tvkdma

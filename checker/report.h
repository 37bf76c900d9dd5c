// The five-line summary of a layout, addresses in hexadecimal with megabytes beside them.
#ifndef TVKDMA_CHECKER_REPORT_H_
#define TVKDMA_CHECKER_REPORT_H_

#include "checker/memory_layout.h"
#include "checker/text_io.h"

namespace tvkdma {

void PrintReport(const MemoryLayout& layout, TextOutput& out);

}  // namespace tvkdma

#endif  // TVKDMA_CHECKER_REPORT_H_

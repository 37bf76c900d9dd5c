// Numbers as the program writes them: unsigned, no prefix, no padding, no grouping.
#ifndef TVKDMA_CHECKER_NUMBER_FORMAT_H_
#define TVKDMA_CHECKER_NUMBER_FORMAT_H_

#include <cstdint>

#include "checker/text_io.h"

namespace tvkdma {

void WriteHex(TextOutput& out, std::uint64_t value);       // upper-case digits, "0" for zero
void WriteLowerHex(TextOutput& out, std::uint64_t value);  // lower-case digits, as in status codes
void WriteDecimal(TextOutput& out, std::uint64_t value);

}  // namespace tvkdma

#endif  // TVKDMA_CHECKER_NUMBER_FORMAT_H_

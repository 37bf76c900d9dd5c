// Numbers as the program writes them: unsigned, no prefix, no padding, no grouping.
#ifndef TVKDMA_CHECKER_NUMBER_FORMAT_H_
#define TVKDMA_CHECKER_NUMBER_FORMAT_H_

#include <cstdint>
#include <string>

namespace tvkdma {

std::string FormatHex(std::uint64_t value);      // upper-case digits, "0" for zero
std::string FormatDecimal(std::uint64_t value);

}  // namespace tvkdma

#endif  // TVKDMA_CHECKER_NUMBER_FORMAT_H_

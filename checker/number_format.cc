#include "checker/number_format.h"

namespace tvkdma {
namespace {

std::string FormatInBase(std::uint64_t value, unsigned base) {
  static const char kDigits[] = "0123456789ABCDEF";
  char buffer[20];  // 2^64 - 1 has 20 decimal digits
  std::size_t length = 0;
  do {
    buffer[sizeof buffer - 1 - length++] = kDigits[value % base];
    value /= base;
  } while (value != 0);
  return std::string(buffer + sizeof buffer - length, length);
}

}  // namespace

std::string FormatHex(std::uint64_t value) { return FormatInBase(value, 16); }

std::string FormatDecimal(std::uint64_t value) { return FormatInBase(value, 10); }

}  // namespace tvkdma

/*
 * Turns unsigned 64-bit numbers into text without allocating: the public writers differ only in
 * the base and digit set they pass to one shared loop.
 */
#include "checker/number_format.h"

#include <cstddef>

namespace tvkdma {
namespace {

void WriteInBase(TextOutput& out, std::uint64_t value, unsigned base, const char* digits) {
  char buffer[20];  // 2^64 - 1 has 20 decimal digits
  std::size_t length = 0;
  // Digits emerge lowest first, so they fill the buffer from its end; testing afterwards lets zero
  // yield "0".
  do {
    buffer[sizeof buffer - 1 - length++] = digits[value % base];
    value /= base;
  } while (value != 0);
  out.Write(buffer + sizeof buffer - length, length);
}

}  // namespace

void WriteHex(TextOutput& out, std::uint64_t value) { WriteInBase(out, value, 16, "0123456789ABCDEF"); }

void WriteLowerHex(TextOutput& out, std::uint64_t value) { WriteInBase(out, value, 16, "0123456789abcdef"); }

void WriteDecimal(TextOutput& out, std::uint64_t value) { WriteInBase(out, value, 10, "0123456789"); }

}  // namespace tvkdma

/*
 * Converts wide arguments into one caller-owned byte buffer, each NUL-terminated text packed right
 * behind the one before. Utf16ToUtf8 joins surrogate pairs into code points and EncodeUtf8 spreads
 * each over one to four bytes. The pointers lead into that buffer, so it must outlive their use.
 */
#include "checker/utf8_arguments.h"

#include <cstdint>

namespace tvkdma {
namespace {

constexpr std::uint32_t kReplacementCharacter = 0xFFFD;

bool IsHighSurrogate(std::uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(std::uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The UTF-8 bytes of one code point; `bytes` has room for four.
std::size_t EncodeUtf8(std::uint32_t codePoint, char* bytes) {
  auto byte = [](std::uint32_t value) { return static_cast<char>(static_cast<unsigned char>(value)); };
  if (codePoint < 0x80) {
    bytes[0] = byte(codePoint);
    return 1;
  }
  if (codePoint < 0x800) {
    bytes[0] = byte(0xC0 | (codePoint >> 6));
    bytes[1] = byte(0x80 | (codePoint & 0x3F));
    return 2;
  }
  if (codePoint < 0x10000) {
    bytes[0] = byte(0xE0 | (codePoint >> 12));
    bytes[1] = byte(0x80 | ((codePoint >> 6) & 0x3F));
    bytes[2] = byte(0x80 | (codePoint & 0x3F));
    return 3;
  }
  bytes[0] = byte(0xF0 | (codePoint >> 18));
  bytes[1] = byte(0x80 | ((codePoint >> 12) & 0x3F));
  bytes[2] = byte(0x80 | ((codePoint >> 6) & 0x3F));
  bytes[3] = byte(0x80 | (codePoint & 0x3F));
  return 4;
}

}  // namespace

std::size_t Utf16ToUtf8(const wchar_t* units, char* out, std::size_t capacity) {
  std::size_t written = 0;
  for (std::size_t i = 0; units[i] != 0; ++i) {
    std::uint32_t codePoint = static_cast<std::uint32_t>(units[i]);
    // Looking one unit ahead stays inside the text: at worst it reads the closing NUL, which is no
    // low surrogate.
    if (IsHighSurrogate(codePoint) && IsLowSurrogate(static_cast<std::uint32_t>(units[i + 1]))) {
      const std::uint32_t low = static_cast<std::uint32_t>(units[++i]);
      // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
    } else if (IsHighSurrogate(codePoint) || IsLowSurrogate(codePoint)) {
      codePoint = kReplacementCharacter;
    }
    char encoded[4];
    const std::size_t length = EncodeUtf8(codePoint, encoded);
    // The extra byte is kept for the NUL, so `written` stays below a nonzero capacity and the
    // subtraction cannot wrap.
    if (capacity - written < length + 1) return 0;
    for (std::size_t k = 0; k < length; ++k) out[written++] = encoded[k];
  }
  if (written == capacity) return 0;
  out[written++] = '\0';
  return written;
}

Arguments ToUtf8Arguments(const wchar_t* const* wide, std::size_t count, char* bytes,
                          std::size_t byteCapacity, const char** pointers,
                          std::size_t pointerCapacity) {
  static const char kNoOption[] = "";
  std::size_t used = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // With 3 arguments and 2 pointers, the second entry becomes the empty one and ends the list.
    const bool lastPointer = i + 1 == pointerCapacity && count > pointerCapacity;
    const std::size_t length = lastPointer ? 0 : Utf16ToUtf8(wide[i], bytes + used, byteCapacity - used);
    // An empty argument still has length 1 for its NUL, so 0 only means cut short.
    if (length == 0) {
      pointers[i] = kNoOption;
      return {pointers, i + 1};
    }
    pointers[i] = bytes + used;
    used += length;
  }
  return {pointers, count};
}

}  // namespace tvkdma

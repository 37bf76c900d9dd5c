// The command line's arguments as the user typed them, in UTF-8. The system hands a Windows
// program its arguments in UTF-16; its ANSI copy replaces characters that the code page lacks
// by look-alikes (a minus sign or a fullwidth hyphen becomes "-"), which could turn a pasted
// argument into an option. In UTF-8 only the ASCII characters themselves are ASCII.
#ifndef TVKDMA_CHECKER_UTF8_ARGUMENTS_H_
#define TVKDMA_CHECKER_UTF8_ARGUMENTS_H_

#include <cstddef>

#include "checker/checker_run.h"

namespace tvkdma {

// Room for the arguments of any Windows command line: it holds at most 32,767 UTF-16 units, of
// which every argument takes at least its own length and one separator, and a unit becomes at
// most 3 bytes of UTF-8 (a surrogate pair, two units, becomes 4).
constexpr std::size_t kUtf8ArgumentBytes = 3 * 32768;
constexpr std::size_t kUtf8ArgumentCount = 16384;

// Writes the NUL-terminated UTF-16 text `units` (one unit per wchar_t) as UTF-8 with a NUL into
// `out`, which holds `capacity` bytes. A surrogate without its partner becomes U+FFFD. Returns
// the bytes written, the NUL included, or 0 when they do not fit.
std::size_t Utf16ToUtf8(const wchar_t* units, char* out, std::size_t capacity);

// The `count` UTF-16 arguments `wide` in UTF-8, kept in `bytes` (`byteCapacity` bytes) and
// pointed to from `pointers` (`pointerCapacity` entries, at least one). Should they not fit,
// which no Windows command line makes them do, the last argument given is empty, which is never
// an option: the run then shows the usage text, as it would for the overlong argument.
Arguments ToUtf8Arguments(const wchar_t* const* wide, std::size_t count, char* bytes,
                          std::size_t byteCapacity, const char** pointers,
                          std::size_t pointerCapacity);

}  // namespace tvkdma

#endif  // TVKDMA_CHECKER_UTF8_ARGUMENTS_H_

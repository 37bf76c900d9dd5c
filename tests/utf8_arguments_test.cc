/*
 * Checks the conversion of command-line arguments from UTF-16 to UTF-8, into buffers that the
 * caller supplies and bounds. Utf16ToUtf8 converts one text and returns the bytes it wrote, or 0
 * when they do not fit. ToUtf8Arguments converts a list, and an empty last argument marks a list
 * that was cut short.
 */
#include <doctest/doctest.h>

#include <string>
#include <vector>

#include "checker/utf8_arguments.h"

namespace tvkdma {
namespace {

// UTF-16 units, one per wchar_t, ending with a NUL: wchar_t holds 32 bits on some hosts.
std::vector<wchar_t> Units(std::initializer_list<unsigned> units) {
  std::vector<wchar_t> text;
  // Each unit stays an element of its own. A wide literal would hold U+1F600 as one element where
  // wchar_t has 32 bits, and the pair would go untested there.
  for (unsigned unit : units) text.push_back(static_cast<wchar_t>(unit));
  text.push_back(0);
  return text;
}

TEST_CASE("UTF-16 text becomes UTF-8, an unpaired surrogate U+FFFD") {
  struct Case {
    const char* what;
    std::vector<wchar_t> units;
    std::string utf8;
  };
  // The pair 0xD83D, 0xDE00 gives 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600, four bytes. After two
  // high surrogates only the first is replaced; the second still pairs with the low one.
  const Case cases[] = {
      {"ASCII", Units({'-', 'A', 'u'}), "-Au"},
      {"empty", Units({}), ""},
      {"two bytes (a umlaut)", Units({0xE4}), "\xC3\xA4"},
      {"three bytes (minus sign)", Units({0x2212, 'A'}), "\xE2\x88\x92" "A"},
      {"three bytes (fullwidth hyphen-minus)", Units({0xFF0D}), "\xEF\xBC\x8D"},
      {"a surrogate pair, four bytes", Units({0xD83D, 0xDE00}), "\xF0\x9F\x98\x80"},
      {"the lowest pair, U+10000", Units({0xD800, 0xDC00}), "\xF0\x90\x80\x80"},
      {"the highest pair, U+10FFFF", Units({0xDBFF, 0xDFFF}), "\xF4\x8F\xBF\xBF"},
      {"just below the surrogates, U+D7FF", Units({0xD7FF}), "\xED\x9F\xBF"},
      {"just above the surrogates, U+E000", Units({0xE000}), "\xEE\x80\x80"},
      {"a high surrogate alone", Units({0xD83D, '-'}), "\xEF\xBF\xBD-"},
      {"a high surrogate at the end", Units({'-', 0xD83D}), "-\xEF\xBF\xBD"},
      {"a low surrogate alone", Units({0xDE00, 'A'}), "\xEF\xBF\xBD" "A"},
      {"two high surrogates", Units({0xD83D, 0xD83D, 0xDE00}), "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
  };
  for (const Case& c : cases) {
    CAPTURE(c.what);
    char out[16];
    const std::size_t written = Utf16ToUtf8(c.units.data(), out, sizeof out);
    // The count includes the NUL, so empty text gives 1 and 0 is free to mean failure.
    CHECK(written == c.utf8.size() + 1);
    CHECK(std::string(out) == c.utf8);
  }
}

TEST_CASE("UTF-8 that does not fit, its NUL included, is not written") {
  const std::vector<wchar_t> minus = Units({0x2212, 'A'});  // 4 bytes and a NUL
  // The filler shows whether the NUL is written: without it, the string read back would end in
  // "xxx".
  char out[8] = "xxxxxxx";
  CHECK(Utf16ToUtf8(minus.data(), out, 5) == 5);
  CHECK(std::string(out) == "\xE2\x88\x92" "A");
  // Four bytes would hold the text but not its NUL.
  CHECK(Utf16ToUtf8(minus.data(), out, 4) == 0);
  CHECK(Utf16ToUtf8(minus.data(), out, 3) == 0);
  CHECK(Utf16ToUtf8(Units({}).data(), out, 0) == 0);
}

// The arguments as strings, from what ToUtf8Arguments gives.
std::vector<std::string> Strings(Arguments arguments) {
  std::vector<std::string> strings;
  // Copies each argument, so the next case can reuse the same buffers.
  for (std::size_t i = 0; i < arguments.count; ++i) strings.emplace_back(arguments.values[i]);
  return strings;
}

TEST_CASE("arguments keep their order; those that do not fit end in an empty one") {
  const std::vector<wchar_t> a = Units({'-', 'A'}), minus = Units({0x2212}), b = Units({'b', 'c'});
  const wchar_t* wide[] = {a.data(), minus.data(), b.data()};
  char bytes[16];
  const char* pointers[4];
  struct Case {
    const char* what;
    std::size_t byteCapacity, pointerCapacity;
    std::vector<std::string> expected;
  };
  // With their NULs the arguments take 3, 4 and 3 bytes, 10 in all. With 6 bytes, the second does
  // not fit in the 3 left, and the list ends there although "bc" would fit. When pointers run
  // short, the last one goes to the empty argument, so two pointers carry one real argument.
  const Case cases[] = {
      {"room for all", sizeof bytes, 4, {"-A", "\xE2\x88\x92", "bc"}},
      {"room for exactly all", 10, 3, {"-A", "\xE2\x88\x92", "bc"}},
      {"bytes for two only", 9, 4, {"-A", "\xE2\x88\x92", ""}},
      {"bytes for one only", 6, 4, {"-A", ""}},
      {"pointers for two only", sizeof bytes, 2, {"-A", ""}},
      {"a pointer for one only", sizeof bytes, 1, {""}},
  };
  for (const Case& c : cases) {
    CAPTURE(c.what);
    CHECK(Strings(ToUtf8Arguments(wide, 3, bytes, c.byteCapacity, pointers, c.pointerCapacity)) == c.expected);
  }
  CHECK(ToUtf8Arguments(wide, 0, bytes, sizeof bytes, pointers, 4).count == 0);
}

}  // namespace
}  // namespace tvkdma

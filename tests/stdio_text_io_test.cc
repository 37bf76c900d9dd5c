/*
 * Writes two bytes to a temporary file and reads them back through StdioInput, down to the end of
 * the input.
 */
#include <doctest/doctest.h>

#include <cstdio>

#include "checker/stdio_text_io.h"

namespace tvkdma {
namespace {

TEST_CASE("the standard input is looked at without taking, every byte is a character, then the end") {
  std::FILE* file = std::tmpfile();
  REQUIRE(file != nullptr);
  // 0xFF would be -1 in a signed char, the usual value of EOF.
  std::fputs("y\xFF", file);
  std::rewind(file);
  StdioInput in(file);
  CHECK(in.Peek() == 'y');
  CHECK(in.Peek() == 'y');
  CHECK(in.Take() == 'y');
  CHECK(in.Peek() == 0xFF);  // not the end of the input
  CHECK(in.Take() == 0xFF);
  CHECK(in.Peek() == TextInput::kEnd);
  CHECK(in.Take() == TextInput::kEnd);
  std::fclose(file);
}

}  // namespace
}  // namespace tvkdma

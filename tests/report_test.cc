/*
 * Pins the exact text that PrintReport makes of a memory layout. Report turns four probe answers
 * into a layout, prints it into a string channel and hands back the text. Both tests compare that
 * text whole, so a shifted column, a changed label or a lost line end fails as well as a wrong
 * number.
 */
#include <doctest/doctest.h>

#include <string>

#include "checker/report.h"
#include "fake_platform.h"
#include "string_text_io.h"

namespace tvkdma {
namespace {

using testing::Answer;
using testing::kNoPciSpace;
using testing::kNotRead;
using testing::MB;

std::string Report(Answer installed, Answer start, Answer size, Answer pci) {
  testing::StringOutput out;
  PrintReport(testing::Layout(5, installed, start, size, pci), out);
  return out.str();
}

// The end is not given but derived: 7C000000 plus 64 MB (4000000) is 80000000, which is 2048 MB.
TEST_CASE("the report writes five aligned lines and an empty line") {
  CHECK(Report(MB(2048), 0x7C000000, MB(64), 0xE0000000) ==
        "Total physical memory:                 2048 MB\n"
        "Start address of Trevok TvkDma memory: 7C000000 (1984 MB)\n"
        "End address of Trevok TvkDma memory:   80000000 (2048 MB)\n"
        "Size of Trevok TvkDma memory:          64 MB\n"
        "Start address of PCI address space:    E0000000 (3584 MB)\n"
        "\n");
}

TEST_CASE("the report's number formats") {
  struct Case {
    const char* what;
    Answer installed, start, size, pci;
    const char* memoryLine;  // the value of line 1
    const char* startLine;   // the value of line 2
    const char* endLine;     // the value of line 3
    const char* sizeLine;    // the value of line 4
    const char* pciLine;     // the value of line 5
  };
  // An installed size of 0 prints "unknown", while one that was not read prints "0 MB", so the two
  // stay apart. Megabytes are rounded down: ABCDEF is 10.7 MB and prints 10. The end must be
  // summed in more than 32 bits: FFF00000 + 200000 gives 100100000, and a 32-bit sum would wrap to
  // 100000.
  const Case cases[] = {
      {"no module counted, driver values missing, no device range", 0, 0, 0, kNoPciSpace, "unknown", "0 (0 MB)",
       "0 (0 MB)", "0 MB", "FFFFFFFFFFFFFFFF (17592186044415 MB)"},
      {"nothing read", kNotRead, kNotRead, kNotRead, kNotRead, "0 MB", "0 (0 MB)", "0 (0 MB)", "0 MB", "1 (0 MB)"},
      {"one byte installed and a PCI start of 1 read as such", 1, 0, 0, 1, "0 MB", "0 (0 MB)", "0 (0 MB)", "0 MB",
       "1 (0 MB)"},
      {"below 1 MB installed", 0xFFFFF, 0xABCDEF, 0xFFFFF, 0xFEDCBA, "0 MB", "ABCDEF (10 MB)",
       "BBCDEE (11 MB)", "0 MB", "FEDCBA (15 MB)"},
      {"the end above 4 GB keeps every bit", MB(4096), 0xFFF00000, 0x200000, 0x100000000, "4096 MB",
       "FFF00000 (4095 MB)", "100100000 (4097 MB)", "2 MB", "100000000 (4096 MB)"},
      {"the largest values", ~std::uint64_t{0}, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, "17592186044415 MB",
       "FFFFFFFF (4095 MB)", "1FFFFFFFE (8191 MB)", "4095 MB", "FFFFFFFF (4095 MB)"},
  };
  for (const Case& c : cases) {
    CAPTURE(c.what);
    CHECK(Report(c.installed, c.start, c.size, c.pci) ==
          std::string("Total physical memory:                 ") + c.memoryLine + "\n" +
              "Start address of Trevok TvkDma memory: " + c.startLine + "\n" +
              "End address of Trevok TvkDma memory:   " + c.endLine + "\n" +
              "Size of Trevok TvkDma memory:          " + c.sizeLine + "\n" +
              "Start address of PCI address space:    " + c.pciLine + "\n\n");
  }
}

}  // namespace
}  // namespace tvkdma

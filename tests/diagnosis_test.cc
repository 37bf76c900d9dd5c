/*
 * Checks the path from a memory layout to a changed configuration, one table per step: Diagnose
 * turns the layout into a finding, a text and an offer, RecommendSettings computes new sizes,
 * RecommendationObstacle says why they cannot be applied, and ApplyRecommendation launches the
 * tool with them. Layout takes its arguments in the order version, installed memory, area start,
 * area size, PCI start, so a row reads as one set of probe answers. Output and fake system are
 * made anew for each pass, so no row depends on an earlier one, and no tool is really started.
 */
#include <doctest/doctest.h>

#include <string>
#include <vector>

#include "checker/diagnosis.h"
#include "fake_platform.h"
#include "string_text_io.h"

namespace tvkdma {
namespace {

using testing::kNoPciSpace;
using testing::kNotRead;
using testing::Layout;
using testing::MB;

// The texts are compared whole with what Diagnose writes, so spelling and the number of closing
// line breaks are part of the expectation: one after the first three, two after the optimal text,
// three after the two warnings.
constexpr char kNotInstalled[] = "Trevok TvkDma is not installed.\n";
constexpr char kNoReservedMemory[] = "Trevok TvkDma is installed with 0 MB of non-paged memory.\n";
constexpr char kUnsupported[] = "This program is only supported on Windows XP 32-bit\n";
constexpr char kOptimal[] = "Trevok TvkDma is optimaly configured.\n\n";
constexpr char kOverlap[] =
    "Trevok TvkDma memory overlaps the PCI address space. This could cause a memory corruption and PC "
    "instability.\n\n\n";
constexpr char kExceeds[] =
    "Trevok TvkDma is using more memory then is available on the PC. This could cause a memory corruption "
    "and PC instability.\n\n\n";

// The amount is passed as text because the rows expect whole megabytes, rounded down. An area from
// C0000000 with 64 MB ends at C4000000, which leaves C000000 bytes or 192 MB below D0000000; one
// that ends at CFF00001 leaves FFFFF bytes, a byte short of 1 MB, and is reported as "0".
std::string Wasted(const char* megabytes) {
  return std::string("Trevok TvkDma is not optimaly configured; ") + megabytes + " MB of memory is wasted.\n\n";
}

// Several rows satisfy more than one condition on purpose, so the table fixes the order of the
// tests as well as each result. A start or size of 0 wins over version 6, for instance, and an
// overlap wins over an installed memory that was not read.
TEST_CASE("each layout gives one finding, its exact text and its offer") {
  struct Case {
    const char* what;
    // Holds "not read" apart from a number that was read, which matters for the installed memory:
    // 0 means no module counted and never makes the area exceed it, while an unread value always
    // does unless an overlap or an earlier finding comes first.
    MemoryLayout layout;
    Finding finding;
    std::string text;
    bool advisable;                 // without -AutoUpdateOnlyIfOverlap
    bool advisableOnlyIfOverlap;    // with it
  };
  // 64 MB is 4000000, so an area at CC000000 ends exactly at a PCI start of D0000000 and one at
  // CE000000 ends at D2000000, 32 MB into it. The end needs more than 32 bits: FE000000 plus 64 MB
  // is 102000000, beyond 4096 MB, whereas a sum cut to 32 bits would be 2000000 and look harmless.
  // Ending exactly at a bound is neither an overlap nor an excess.
  const Case cases[] = {
      {"start 0, whatever else", Layout(6, MB(4096), 0, MB(64), 0xD0000000), Finding::NotInstalled, kNotInstalled,
       false, false},
      {"start and size 0: the start is tested first", Layout(5, MB(4096), 0, 0, 0xD0000000), Finding::NotInstalled,
       kNotInstalled, false, false},
      {"size 0", Layout(6, MB(4096), 0xCE000000, 0, 0xD0000000), Finding::NoReservedMemory, kNoReservedMemory,
       false, false},
      {"size below 1 MB goes on", Layout(5, MB(4096), 0xCFFFF000, 0x1000, 0xD0000000), Finding::Optimal, kOptimal,
       false, false},
      {"version 6", Layout(6, MB(4096), 0xCE000000, MB(64), 0xD0000000), Finding::UnsupportedSystem, kUnsupported,
       false, false},
      {"version 10", Layout(10, MB(4096), 0xCE000000, MB(64), 0xD0000000), Finding::UnsupportedSystem,
       kUnsupported, false, false},
      {"version 0 passes", Layout(0, MB(4096), 0xCC000000, MB(64), 0xD0000000), Finding::Optimal, kOptimal,
       false, false},
      {"a version not read passes", Layout(kNotRead, MB(4096), 0xCC000000, MB(64), 0xD0000000), Finding::Optimal,
       kOptimal, false, false},
      {"a start not read: not installed", Layout(5, MB(4096), kNotRead, MB(64), 0xD0000000), Finding::NotInstalled,
       kNotInstalled, false, false},
      {"a size not read: no memory reserved", Layout(5, MB(4096), 0xCE000000, kNotRead, 0xD0000000),
       Finding::NoReservedMemory, kNoReservedMemory, false, false},
      {"ends at pci, less memory installed: beyond it", Layout(5, MB(1024), 0xCC000000, MB(64), 0xD0000000),
       Finding::ExceedsInstalledMemory, kExceeds, true, true},
      {"ends at pci, installed a byte short of the end", Layout(5, 0xCFFFFFFF, 0xCC000000, MB(64), 0xD0000000),
       Finding::ExceedsInstalledMemory, kExceeds, true, true},
      {"ends at pci, memory not read: taken as beyond it", Layout(5, kNotRead, 0xCC000000, MB(64), 0xD0000000),
       Finding::ExceedsInstalledMemory, kExceeds, true, true},
      {"ends at pci and at the installed memory", Layout(5, 0xD0000000, 0xCC000000, MB(64), 0xD0000000),
       Finding::Optimal, kOptimal, false, false},
      {"ends at pci, more memory installed", Layout(5, MB(4096), 0xCC000000, MB(64), 0xD0000000),
       Finding::Optimal, kOptimal, false, false},
      {"ends at pci, no module counted", Layout(5, 0, 0xCC000000, MB(64), 0xD0000000), Finding::Optimal,
       kOptimal, false, false},
      {"overlap, worked example", Layout(5, MB(4096), 0xCE000000, MB(64), 0xD0000000), Finding::OverlapsPciSpace,
       kOverlap, true, true},
      {"overlap by one megabyte", Layout(5, MB(4096), 0xCF100000, MB(16), 0xD0000000),
       Finding::OverlapsPciSpace, kOverlap, true, true},
      {"overlap with installed equal to pci", Layout(5, 0xD0000000, 0xCE000000, MB(64), 0xD0000000),
       Finding::OverlapsPciSpace, kOverlap, true, true},
      {"overlap with no module counted: no offer", Layout(5, 0, 0xCE000000, MB(64), 0xD0000000),
       Finding::OverlapsPciSpace, kOverlap, false, false},
      {"a PCI start not read: taken as an overlap", Layout(5, MB(4096), 0xCE000000, MB(64), kNotRead),
       Finding::OverlapsPciSpace, kOverlap, true, true},
      {"a PCI start not read, an area low in memory: an overlap still",
       Layout(5, MB(4096), 0x01000000, MB(1), kNotRead), Finding::OverlapsPciSpace, kOverlap, true, true},
      {"a PCI start not read, no module counted: no offer", Layout(5, 0, 0xCE000000, MB(64), kNotRead),
       Finding::OverlapsPciSpace, kOverlap, false, false},
      {"both WMI values not read: an overlap", Layout(5, kNotRead, 0xCE000000, MB(64), kNotRead),
       Finding::OverlapsPciSpace, kOverlap, true, true},
      {"memory wasted, worked example", Layout(5, MB(4096), 0xC0000000, MB(64), 0xD0000000), Finding::MemoryWasted,
       Wasted("192"), true, false},
      {"less than 1 MB wasted", Layout(5, MB(4096), 0xCBF00001, MB(64), 0xD0000000), Finding::MemoryWasted,
       Wasted("0"), true, false},
      {"more than installed, worked example", Layout(5, MB(1024), 0x3E000000, MB(64), 0xE0000000),
       Finding::ExceedsInstalledMemory, kExceeds, true, true},
      {"more than installed with no device range", Layout(5, MB(4096), 0xFE000000, MB(64), kNoPciSpace),
       Finding::ExceedsInstalledMemory, kExceeds, true, true},
      {"memory not read, area below pci: taken as beyond it", Layout(5, kNotRead, 0x3E000000, MB(64), 0xE0000000),
       Finding::ExceedsInstalledMemory, kExceeds, true, true},
      {"memory not read is never wasted", Layout(5, kNotRead, 0xC0000000, MB(64), 0xD0000000),
       Finding::ExceedsInstalledMemory, kExceeds, true, true},
      {"memory not read, no device range", Layout(5, kNotRead, 0xFE000000, MB(64), kNoPciSpace),
       Finding::ExceedsInstalledMemory, kExceeds, true, true},
      {"one byte installed, read: beyond it as well", Layout(5, 1, 0x3E000000, MB(64), 0xE0000000),
       Finding::ExceedsInstalledMemory, kExceeds, true, true},
      {"area ends at the installed memory", Layout(5, MB(1024), 0x3C000000, MB(64), 0xE0000000),
       Finding::NoFinding, "\n", false, false},
      {"installed equal to pci, area below", Layout(5, 0xE0000000, 0x3C000000, MB(64), 0xE0000000),
       Finding::NoFinding, "\n", false, false},
      {"no module counted, area below pci", Layout(5, 0, 0x3C000000, MB(64), 0xE0000000), Finding::NoFinding, "\n",
       false, false},
      {"no module counted, no device range", Layout(5, 0, 0xFE000000, MB(64), kNoPciSpace), Finding::NoFinding,
       "\n", false, false},
  };
  for (const Case& c : cases) {
    CAPTURE(c.what);
    // Both values of the switch run on each row because it may change the offer but not the
    // finding or the text. The two offer columns differ for wasted memory alone, where nothing is
    // in danger.
    for (const bool onlyIfOverlap : {false, true}) {
      CAPTURE(onlyIfOverlap);
      // Made inside the inner loop, since text left from the first pass would make the exact
      // comparison of the second one fail.
      testing::StringOutput out;
      const Diagnosis diagnosis = Diagnose(c.layout, onlyIfOverlap, out);
      CHECK(diagnosis.finding == c.finding);
      CHECK(out.str() == c.text);
      CHECK(diagnosis.updateAdvisable == (onlyIfOverlap ? c.advisableOnlyIfOverlap : c.advisable));
    }
  }
}

// The expected start follows from the whole megabytes of the lower bound. With 4096 MB installed
// and PCI at D0000000, the RAM size is D0000000 >> 20 = 3328; shifted back and reduced by 4000000
// it gives CC000000.
TEST_CASE("recommended settings end the area at the lower of installed memory and pci") {
  struct Case {
    const char* what;
    MemoryLayout layout;
    // The start is a byte address, the two sizes are whole megabytes. The rows give the RAM size
    // before the DMA size, the reverse of the order in which the launcher takes them.
    std::uint32_t newAreaStart, ramSizeMb, dmaSizeMb;
  };
  // The new start is a 32-bit value, so a RAM size of 4096 and one of 0 both lead to 0 - 4000000 =
  // FC000000, and only the RAM size tells the two apart. The settings are computed even when they
  // make no sense; refusing them is left to RecommendationObstacle, tested below.
  const Case cases[] = {
      {"overlap example: pci is lower", Layout(5, MB(4096), 0xCE000000, MB(64), 0xD0000000), 0xCC000000, 3328,
       64},
      {"memory wasted example", Layout(5, MB(4096), 0xC0000000, MB(64), 0xD0000000), 0xCC000000, 3328, 64},
      {"more than installed: installed is lower", Layout(5, MB(1024), 0x3E000000, MB(64), 0xE0000000), 0x3C000000,
       1024, 64},
      {"64.5 MB loses its half megabyte, the full size is subtracted",
       Layout(5, MB(4096), 0xCE000000, 0x4080000, 0xD0000000), 0xCBF80000, 3328, 64},
      {"RAM size 4096 shifts to 0 in 32 bits", Layout(5, MB(4096), 0xFE000000, MB(64), kNoPciSpace), 0xFC000000,
       4096, 64},
      {"equal bounds", Layout(5, 0xD0000000, 0xCE000000, MB(64), 0xD0000000), 0xCC000000, 3328, 64},
      {"installed below 1 MB gives RAM size 0", Layout(5, 1, 0x3E000000, MB(64), 0xE0000000), 0xFC000000, 0, 64},
      {"a memory not read gives RAM size 0", Layout(5, kNotRead, 0x3E000000, MB(64), 0xE0000000), 0xFC000000, 0,
       64},
      {"a PCI start not read gives RAM size 0", Layout(5, MB(4096), 0xCE000000, MB(64), kNotRead), 0xFC000000, 0,
       64},
  };
  for (const Case& c : cases) {
    CAPTURE(c.what);
    const Recommendation recommendation = RecommendSettings(c.layout);
    CHECK(recommendation.newAreaStart == c.newAreaStart);
    CHECK(recommendation.ramSizeMb == c.ramSizeMb);
    CHECK(recommendation.dmaSizeMb == c.dmaSizeMb);
  }
}

// The obstacles are ranked, and one row meets two at once: an unread installed memory with an area
// of FFFFFFFF bytes must be reported as unknown, because no fit can be judged without a RAM end.
TEST_CASE("settings the tool cannot apply are named, an unknown RAM end first") {
  // Also expected for values that were read but give a RAM size of 0, such as one byte installed
  // or no module counted.
  constexpr char kUnknown[] =
      "The recommended settings cannot be computed: the installed memory or the start of the PCI address space "
      "is unknown.\n";
  constexpr char kAboveFourGb[] =
      "The recommended settings cannot be computed: the new end of the usable memory lies above 4 GB.\n";
  // The fit is strict. An area of 3328 MB below a RAM end of 3328 MB would start at address 0,
  // which Diagnose takes as not installed; one of 3327 MB starts at 1 MB and is accepted.
  constexpr char kDoesNotFit[] =
      "The recommended settings cannot be computed: the reserved area does not fit below the new end of the "
      "usable memory.\n";
  struct Case {
    std::string what;
    MemoryLayout layout;
    const char* obstacle;  // null: the settings can be applied
  };
  // A RAM end of 4096 MB is still allowed and 4097 MB is not. The limit has to be tested on the
  // 64-bit value: 2^52 bytes are 2^32 MB, which cut to 32 bits would become 0 and be named unknown
  // instead of above 4 GB.
  const Case cases[] = {
      {"overlap example", Layout(5, MB(4096), 0xCE000000, MB(64), 0xD0000000), nullptr},
      {"a PCI start not read", Layout(5, MB(4096), 0xCE000000, MB(64), kNotRead), kUnknown},
      {"an installed memory not read", Layout(5, kNotRead, 0x3E000000, MB(64), 0xE0000000), kUnknown},
      {"an installed memory not read, no device range", Layout(5, kNotRead, 0xFE000000, MB(64), kNoPciSpace),
       kUnknown},
      {"less than 1 MB installed", Layout(5, 1, 0x3E000000, MB(64), 0xE0000000), kUnknown},
      {"no module counted", Layout(5, 0, 0xCE000000, MB(64), 0xD0000000), kUnknown},
      {"unknown comes before an area that does not fit", Layout(5, kNotRead, 0x10000000, 0xFFFFFFFF, 0xD0000000),
       kUnknown},
      {"area larger than the new RAM end", Layout(5, MB(4096), 0x10000000, 0xE0000000, 0xD0000000), kDoesNotFit},
      {"area exactly as large as the new RAM end", Layout(5, MB(4096), 0x10000000, 0xD0000000, 0xD0000000),
       kDoesNotFit},
      {"area 1 MB smaller than the new RAM end", Layout(5, MB(4096), 0x10000000, MB(3327), 0xD0000000), nullptr},
      {"RAM end 4096 MB", Layout(5, MB(4096), 0xFE000000, MB(64), kNoPciSpace), nullptr},
      {"RAM end 4097 MB", Layout(5, MB(4097), 0xFF000000, MB(64), kNoPciSpace), kAboveFourGb},
      {"PCI space at 5 GB with 6 GB installed", Layout(5, MB(6144), 0xCE000000, MB(64), MB(5120)), kAboveFourGb},
      {"a RAM end of 2^32 MB is not cut to 0", Layout(5, std::uint64_t{1} << 52, 0xFE000000, MB(64), kNoPciSpace),
       kAboveFourGb},
  };
  for (const Case& c : cases) {
    CAPTURE(c.what);
    const char* obstacle = RecommendationObstacle(c.layout);
    // Compared as strings, since comparing the pointers would compare addresses and not texts.
    // Null is replaced first because a std::string must not be built from it, and "(none)" differs
    // from each of the three messages.
    CHECK(std::string(obstacle == nullptr ? "(none)" : obstacle) ==
          std::string(c.obstacle == nullptr ? "(none)" : c.obstacle));
  }
}

// The megabytes in the announcement are the new start rounded down: CC000000 >> 20 is 3264, and
// CBF80000, which is 3263.5 MB, is shown as 3263.
TEST_CASE("applying the recommendation announces the new start and reports the tool's outcome") {
  struct Case {
    const char* what;
    MemoryLayout layout;
    bool launchSucceeds;
    std::string text;
    // In the order of the launcher's parameters, DMA size first, so that they can be compared
    // directly with the recorded arguments.
    std::uint32_t dmaSizeMb, ramSizeMb;
  };
  const std::string succeeded = "\nUpdate succeded.\n\nYOU MUST REBOOT THE PC.\n";
  const std::string failed = "\nUpdate failed.  Verify that hwcontrol.exe is present in the current directory.\n";
  // The row for a failing tool repeats the overlap example, so the announcement and the launch
  // arguments stay the same and only the closing text changes.
  const Case cases[] = {
      {"overlap example", Layout(5, MB(4096), 0xCE000000, MB(64), 0xD0000000), true,
       "\nUpdating Trevok TvkDma start address at CC000000 (3264 MB)...\n" + succeeded, 64, 3328},
      {"more than installed example", Layout(5, MB(1024), 0x3E000000, MB(64), 0xE0000000), true,
       "\nUpdating Trevok TvkDma start address at 3C000000 (960 MB)...\n" + succeeded, 64, 1024},
      {"64.5 MB area", Layout(5, MB(4096), 0xCE000000, 0x4080000, 0xD0000000), true,
       "\nUpdating Trevok TvkDma start address at CBF80000 (3263 MB)...\n" + succeeded, 64, 3328},
      {"RAM size 4096", Layout(5, MB(4096), 0xFE000000, MB(64), kNoPciSpace), true,
       "\nUpdating Trevok TvkDma start address at FC000000 (4032 MB)...\n" + succeeded, 64, 4096},
      {"the tool fails", Layout(5, MB(4096), 0xCE000000, MB(64), 0xD0000000), false,
       "\nUpdating Trevok TvkDma start address at CC000000 (3264 MB)...\n" + failed, 64, 3328},
  };
  for (const Case& c : cases) {
    CAPTURE(c.what);
    // Its own layout stays at the default, because the layout under test is passed to
    // ApplyRecommendation as an argument.
    testing::FakeSystem system;
    system.launchSucceeds = c.launchSucceeds;
    testing::StringOutput out;
    // Keeps references to both objects, so it is declared after them and goes first. It shares the
    // output with the call under test, as the real platform does, so anything a probe wrote would
    // show up in the comparison.
    testing::FakePlatform platform(system, out);
    ApplyRecommendation(c.layout, platform, out);
    CHECK(out.str() == c.text);
    // The fake appends two numbers per launch, so equality with exactly two proves a single launch
    // with the right sizes in the right order. A retry after a failure would leave four.
    CHECK(system.launchArguments == std::vector<std::uint32_t>{c.dmaSizeMb, c.ramSizeMb});
  }
}

}  // namespace
}  // namespace tvkdma

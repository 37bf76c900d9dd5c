/*
 * Checks how the outcome of a run becomes a verdict, an exit code and a line of text, and how that
 * line is read back. The first test builds outcomes by hand and passes them through VerdictFor and
 * ExitCode. The second writes each listed verdict with WriteVerdictLine and feeds the result to
 * ParseVerdictLine, so writer and parser must agree to the letter. The last two guard the wording:
 * no semicolons, and no verdict read from a partial or altered line. The tests are driven by
 * tables or a loop over the verdicts and share no state.
 */
#include <doctest/doctest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "checker/memory_layout.h"
#include "string_text_io.h"
#include "unattended/run/verdict.h"

namespace tvkdma {
namespace {

using testing::StringOutput;

// OneByteInstalled: a memory query that read 1 byte, which is an answer like any other.
enum class Wmi { Answered, PciFailed, MemoryFailed, OneByteInstalled };

// Builds an outcome whose finding is set directly, not worked out from the layout. Any finding can
// therefore be paired with any WMI result, such as Optimal with a memory query that failed.
RunOutcome Outcome(Finding finding, UpdateOutcome update, Wmi wmi = Wmi::Answered) {
  RunOutcome outcome;
  outcome.layout.osMajorVersion = ReadValue<std::uint32_t>(5);
  outcome.layout.pciSpaceStart = ReadValue<std::optional<std::uint64_t>>(0xD0000000);
  // 4 GiB in bytes, which is one more than 32 bits can hold, hence the 64-bit type.
  outcome.layout.installedMemory = ReadValue<std::uint64_t>(0x100000000);
  // The layout starts with every query answered, and at most one of these three lines then
  // replaces a value. Assigning {} drops the result as a whole, which is how a failed query is
  // shown; a small value that was read, such as 1 byte, is still an answer.
  if (wmi == Wmi::PciFailed) outcome.layout.pciSpaceStart = {};
  if (wmi == Wmi::MemoryFailed) outcome.layout.installedMemory = {};
  if (wmi == Wmi::OneByteInstalled) outcome.layout.installedMemory = ReadValue<std::uint64_t>(1);
  outcome.diagnosis.finding = finding;
  outcome.update = update;
  return outcome;
}

// Every finding with every outcome of the update that the run can reach for it, and the
// failed WMI queries: the code comes from what the run did.
TEST_CASE("the exit code of every outcome") {
  // One row: the first three fields go into Outcome, the last two are what must come out.
  struct Case {
    Finding finding;
    UpdateOutcome update;
    Wmi wmi;
    Verdict verdict;
    int exitCode;
  };
  using F = Finding;
  using U = UpdateOutcome;
  // Rows that differ in one field show what decides. ExceedsInstalledMemory with Withheld gives
  // code 10 when the PCI query failed, but code 3 when the memory query read 1 byte.
  const Case cases[] = {
      {F::Optimal, U::NotOffered, Wmi::Answered, Verdict::NothingToDo, 0},
      {F::NoFinding, U::NotOffered, Wmi::Answered, Verdict::NothingToDo, 0},
      // An update's outcome tells what happened to the machine.
      {F::OverlapsPciSpace, U::Applied, Wmi::Answered, Verdict::Updated, 3010},
      {F::ExceedsInstalledMemory, U::Applied, Wmi::Answered, Verdict::Updated, 3010},
      {F::MemoryWasted, U::Applied, Wmi::Answered, Verdict::Updated, 3010},
      {F::OverlapsPciSpace, U::Failed, Wmi::Answered, Verdict::UpdateFailed, 2},
      {F::ExceedsInstalledMemory, U::Failed, Wmi::Answered, Verdict::UpdateFailed, 2},
      {F::MemoryWasted, U::Failed, Wmi::Answered, Verdict::UpdateFailed, 2},
      // A risky layout left as it is: no update offered, declined, or withheld.
      {F::OverlapsPciSpace, U::Declined, Wmi::Answered, Verdict::RiskyLayoutLeft, 3},
      {F::OverlapsPciSpace, U::Withheld, Wmi::Answered, Verdict::RiskyLayoutLeft, 3},
      {F::ExceedsInstalledMemory, U::Declined, Wmi::Answered, Verdict::RiskyLayoutLeft, 3},
      {F::ExceedsInstalledMemory, U::Withheld, Wmi::Answered, Verdict::RiskyLayoutLeft, 3},
      // Memory wasted is not risky, also when its settings cannot be computed.
      {F::MemoryWasted, U::NotOffered, Wmi::Answered, Verdict::MemoryWasted, 4},
      {F::MemoryWasted, U::Declined, Wmi::Answered, Verdict::MemoryWasted, 4},
      {F::MemoryWasted, U::Withheld, Wmi::Answered, Verdict::MemoryWasted, 4},
      // Nothing to judge, whatever WMI said: those findings need no WMI.
      {F::NotInstalled, U::NotOffered, Wmi::Answered, Verdict::NothingToJudge, 5},
      {F::NoReservedMemory, U::NotOffered, Wmi::Answered, Verdict::NothingToJudge, 5},
      {F::NotInstalled, U::NotOffered, Wmi::MemoryFailed, Verdict::NothingToJudge, 5},
      {F::NoReservedMemory, U::NotOffered, Wmi::PciFailed, Verdict::NothingToJudge, 5},
      {F::UnsupportedSystem, U::NotOffered, Wmi::Answered, Verdict::UnsupportedSystem, 11},
      {F::UnsupportedSystem, U::NotOffered, Wmi::PciFailed, Verdict::UnsupportedSystem, 11},
      // A finding that rests on a failed query is not judged.
      {F::OverlapsPciSpace, U::Withheld, Wmi::MemoryFailed, Verdict::WmiQueryFailed, 10},
      {F::Optimal, U::NotOffered, Wmi::MemoryFailed, Verdict::WmiQueryFailed, 10},
      {F::NoFinding, U::NotOffered, Wmi::PciFailed, Verdict::WmiQueryFailed, 10},
      {F::MemoryWasted, U::NotOffered, Wmi::PciFailed, Verdict::WmiQueryFailed, 10},
      {F::ExceedsInstalledMemory, U::Withheld, Wmi::PciFailed, Verdict::WmiQueryFailed, 10},
      {F::ExceedsInstalledMemory, U::Withheld, Wmi::OneByteInstalled, Verdict::RiskyLayoutLeft, 3},
  };
  for (const Case& c : cases) {
    // The enumerators are captured as numbers, so a failing row is identified by their values.
    CAPTURE(static_cast<int>(c.finding));
    CAPTURE(static_cast<int>(c.update));
    CAPTURE(static_cast<int>(c.wmi));
    const Verdict verdict = VerdictFor(Outcome(c.finding, c.update, c.wmi));
    CHECK(verdict == c.verdict);
    // The code alone would not be enough: WmiQueryFailed and WmiDidNotAnswer both give 10, so the
    // verdict is compared as well.
    CHECK(ExitCode(verdict) == c.exitCode);
  }
}

TEST_CASE("each verdict's line, its code and whether the machine is known to be safe") {
  struct Case {
    Verdict verdict;
    // The whole line as written, with its newline.
    const char* line;
    // False also for Updated, whose line still asks for a reboot and another run to confirm.
    bool knownSafe;
  };
  const Case cases[] = {
      {Verdict::NothingToDo, "TvkDmaMemoryCheckerUnattended: exit code 0: nothing to do\n", true},
      {Verdict::Updated,
       "TvkDmaMemoryCheckerUnattended: exit code 3010: updated: hwcontrol.exe was run with the new settings: "
       "reboot the PC and run this program again to confirm\n",
       false},
      {Verdict::UpdateFailed, "TvkDmaMemoryCheckerUnattended: exit code 2: the update failed\n", false},
      {Verdict::RiskyLayoutLeft, "TvkDmaMemoryCheckerUnattended: exit code 3: a risky layout is left as it is\n",
       false},
      {Verdict::MemoryWasted, "TvkDmaMemoryCheckerUnattended: exit code 4: memory is wasted and left as it is\n",
       true},
      {Verdict::NothingToJudge,
       "TvkDmaMemoryCheckerUnattended: exit code 5: nothing to judge: the driver is not installed or has 0 MB\n",
       true},
      {Verdict::ArgumentsNotUnderstood, "TvkDmaMemoryCheckerUnattended: exit code 6: arguments not understood\n",
       false},
      {Verdict::AbnormalBeforeUpdate,
       "TvkDmaMemoryCheckerUnattended: exit code 7: the run ended abnormally before any update\n", false},
      {Verdict::LogRefused,
       "TvkDmaMemoryCheckerUnattended: exit code 8: the log cannot be written or is not a log of this program: "
       "nothing ran\n",
       false},
      {Verdict::AbnormalAfterUpdate,
       "TvkDmaMemoryCheckerUnattended: exit code 9: the run ended abnormally after an update began: it may have "
       "been applied\n",
       false},
      {Verdict::WmiQueryFailed, "TvkDmaMemoryCheckerUnattended: exit code 10: not judged: a WMI query failed\n",
       false},
      {Verdict::WmiDidNotAnswer, "TvkDmaMemoryCheckerUnattended: exit code 10: not judged: WMI did not answer\n",
       false},
      {Verdict::UnsupportedSystem,
       "TvkDmaMemoryCheckerUnattended: exit code 11: not judged: not Windows XP 32-bit\n", false},
  };
  for (const Case& c : cases) {
    CAPTURE(c.line);
    StringOutput out;
    WriteVerdictLine(c.verdict, out);
    CHECK(out.str() == c.line);
    CHECK(IsKnownSafe(c.verdict) == c.knownSafe);
    std::string line = c.line;
    // The parser takes a line without its newline, so the last character is removed first.
    line.pop_back();
    // The words count as well as the code: two lines carry exit code 10 and must come back as two
    // different verdicts. An empty result compares unequal to a verdict, so a line that is not
    // recognised fails here.
    CHECK(ParseVerdictLine(line) == c.verdict);
  }
}

// A filter splits a CSV cell at ";" where that is the list separator, so no verdict holds one.
TEST_CASE("no verdict's words hold a semicolon") {
  // Runs over the enumerators' values, not the exit codes, up to and including UnsupportedSystem.
  // A verdict added after that one is not covered until this bound is moved.
  for (int v = 0; v <= static_cast<int>(Verdict::UnsupportedSystem); ++v) {
    const std::string words = VerdictWords(static_cast<Verdict>(v));
    CAPTURE(words);
    CHECK(words.find(';') == std::string::npos);
  }
}

// A line that is a verdict line only in part, as a full disk or an editor leaves it.
TEST_CASE("only a whole verdict line is read as one") {
  // Each entry breaks the match in its own way: a carriage return or space left at the end, words
  // cut short, 3010 cut to 301, a code written 00, or a code with another verdict's words, as 4
  // with "nothing to do". Letter case, a leading space and a semicolon in place of the colon count
  // too.
  const char* const lines[] = {
      "",
      "TvkDmaMemoryCheckerUnattended: exit code 0: nothing to do\r",
      "TvkDmaMemoryCheckerUnattended: exit code 0: nothing to",
      "TvkDmaMemoryCheckerUnattended: exit code 0: nothing to do ",
      "TvkDmaMemoryCheckerUnattended: exit code 0",
      "TvkDmaMemoryCheckerUnattended: exit code 301",
      "TvkDmaMemoryCheckerUnattended: exit code 301: updated: hwcontrol.exe was run with the new settings; "
      "reboot the PC and run this program again to confirm",
      "TvkDmaMemoryCheckerUnattended: exit code 00: nothing to do",
      "TvkDmaMemoryCheckerUnattended: exit code 4: nothing to do",
      "TvkDmaMemoryCheckerUnattended: exit code 10: the update failed",
      "tvkdmamemorycheckerunattended: exit code 0: nothing to do",
      " TvkDmaMemoryCheckerUnattended: exit code 0: nothing to do",
      "TvkDmaMemoryCheckerUnattended: exit code 1: updated: hwcontrol.exe was run with the new settings; reboot "
      "the PC, then run this script again to confirm",
  };
  for (const char* line : lines) {
    CAPTURE(line);
    // The result must be empty, not some fallback verdict, so that a damaged line cannot pass for
    // a real one.
    CHECK_FALSE(ParseVerdictLine(line).has_value());
  }
}

}  // namespace
}  // namespace tvkdma

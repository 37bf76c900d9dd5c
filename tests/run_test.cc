/*
 * Drives the whole checker run, from the arguments to the exit code, against a fake system and
 * text channels held in strings. Run gives the checker and the fake platform the same output, so
 * the lines of failed probes and the checker's own text land in one string in the order they were
 * written. The tests then compare that text, the input left unread and what the fake system
 * recorded, such as its probe calls and the tool's launch arguments. Most of them start from
 * OverlapLayout and change the one value that the case is about.
 */
#include <doctest/doctest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "checker/checker_run.h"
#include "checker/wording.h"
#include "fake_platform.h"
#include "string_text_io.h"

namespace tvkdma {
namespace {

using testing::FakeSystem;
using testing::MB;
using testing::OverlapLayout;
using testing::StringInput;
using testing::StringOutput;

// The arguments as wmain hands them over, in UTF-16: each of `strings` widened character by
// character, or given wide.
class ArgumentList {
 public:
  // Each char becomes one wchar_t with no decoding, which is right for ASCII text; anything else
  // has to come in through the wide constructor.
  explicit ArgumentList(const std::vector<std::string>& strings) {
    for (const std::string& argument : strings) wide_.emplace_back(argument.begin(), argument.end());
    Point();
  }
  explicit ArgumentList(std::vector<std::wstring> wide) : wide_(std::move(wide)) { Point(); }
  // A copy would hold pointers into the strings of the list it was copied from, and they would
  // dangle once that list is gone.
  ArgumentList(const ArgumentList&) = delete;
  ArgumentList& operator=(const ArgumentList&) = delete;

  // The view borrows the list's storage. In a call such as RunChecker(ArgumentList(x).get(), ...)
  // the temporary lives until the call has returned, which is long enough; a view kept beyond that
  // statement would dangle.
  Arguments get() const { return {pointers_.data(), pointers_.size()}; }

 private:
  // Runs once, after wide_ has its final contents: a string added later could make the vector move
  // its strings, and the pointers taken before would no longer be valid.
  void Point() {
    for (const std::wstring& argument : wide_) pointers_.push_back(argument.c_str());
  }

  std::vector<std::wstring> wide_;
  std::vector<const wchar_t*> pointers_;
};

using wording::kBanner;
using wording::kFinalPrompt;
using wording::kQuestion;
using wording::kUsage;
constexpr const char* kCannotCompute = wording::kCannotComputeUnknown;

// Overlap example: installed 4096 MB, pci D0000000, start CE000000, size 64 MB.
constexpr char kOverlapReport[] =
    "Total physical memory:                 4096 MB\n"
    "Start address of Trevok TvkDma memory: CE000000 (3296 MB)\n"
    "End address of Trevok TvkDma memory:   D2000000 (3360 MB)\n"
    "Size of Trevok TvkDma memory:          64 MB\n"
    "Start address of PCI address space:    D0000000 (3328 MB)\n"
    "\n";
constexpr char kOverlapFinding[] =
    "Trevok TvkDma memory overlaps the PCI address space. This could cause a memory corruption and PC "
    "instability.\n\n\n";
// The new start is the PCI start less the area's size: D0000000 - 4000000 = CC000000, or 3328 - 64
// = 3264 MB. The misspelt word is part of the expected text, which is compared character by
// character.
constexpr char kOverlapUpdate[] =
    "\nUpdating Trevok TvkDma start address at CC000000 (3264 MB)...\n"
    "\nUpdate succeded.\n\nYOU MUST REBOOT THE PC.\n";

// The area ends at C4000000 (3136 MB), which leaves 3328 - 3136 = 192 MB unused below the PCI
// start.
MemoryLayout WastedLayout() {
  MemoryLayout layout = OverlapLayout();
  layout.dmaAreaStart = testing::Probed32(0xC0000000);
  return layout;
}

// CC000000 plus 64 MB is D0000000, so the area ends exactly where the PCI space starts: neither an
// overlap nor a gap.
MemoryLayout OptimalLayout() {
  MemoryLayout layout = OverlapLayout();
  layout.dmaAreaStart = testing::Probed32(0xCC000000);
  return layout;
}

// What a test can look at once the run is over; the system is the state after the run, with the
// calls and launches recorded in it.
struct RunResult {
  int exitCode;
  std::string output;
  std::string inputLeft;
  FakeSystem system;
};

// The system is taken by value, so a test can pass the same one to several runs and each starts
// without the records of the one before. It is copied into the result after RunChecker returns,
// since a copy made earlier would lack what the run recorded.
RunResult Run(FakeSystem system, const std::vector<std::string>& arguments, const std::string& input = "") {
  StringInput in(input);
  StringOutput out;
  RunResult result{0, "", "", {}};
  testing::FakePlatform platform(system, out);
  result.exitCode = RunChecker(ArgumentList(arguments).get(), in, out, platform);
  result.output = out.str();
  result.inputLeft = in.Left();
  result.system = system;
  return result;
}

FakeSystem System(const MemoryLayout& layout) {
  FakeSystem system;
  system.layout = layout;
  return system;
}

// The list is compared whole, so a probe that is added, dropped, repeated or moved fails the test.
TEST_CASE("the probes run in their fixed order, before anything is written") {
  const RunResult result = Run(System(OptimalLayout()), {}, "\n");
  CHECK(result.system.calls == std::vector<std::string>{"QueryOsMajorVersion", "QueryPciSpaceStart",
                                                        "ReadDriverParameter AreaStart",
                                                        "ReadDriverParameter AreaSize",
                                                        "QueryInstalledMemory"});
  CHECK(result.exitCode == 0);
}

// Options match as whole strings and in their exact letter case. No argument at all is valid and
// leaves both options off, a repeated option changes nothing, and a single unknown argument
// rejects the whole line wherever it stands.
TEST_CASE("the options") {
  struct Case {
    std::vector<std::string> arguments;
    bool recognised, autoUpdate, autoUpdateOnlyIfOverlap;
  };
  const Case cases[] = {
      {{}, true, false, false},
      {{"-AutoUpdate"}, true, true, false},
      {{"-AutoUpdateOnlyIfOverlap"}, true, false, true},
      {{"-AutoUpdateOnlyIfOverlap", "-AutoUpdate"}, true, true, true},
      {{"-AutoUpdate", "-AutoUpdate", "-AutoUpdate"}, true, true, false},
      {{"-autoupdate"}, false, false, false},
      {{"-AUTOUPDATE"}, false, false, false},
      {{"-Auto"}, false, false, false},
      {{"-AutoUpdateX"}, false, false, false},
      {{"-AutoUpdate=1"}, false, false, false},
      {{"/AutoUpdate"}, false, false, false},
      {{""}, false, false, false},
      {{"-AutoUpdate", "extra"}, false, false, false},
      {{"bogus", "-AutoUpdate"}, false, false, false},
  };
  for (const Case& c : cases) {
    CAPTURE(c.arguments.size());
    // The guard is needed because front() on an empty vector is undefined, and the first case has
    // no arguments.
    CAPTURE(c.arguments.empty() ? std::string("(none)") : c.arguments.front());
    StringOutput out;
    const std::optional<RunOptions> options = ParseOptions(ArgumentList(c.arguments).get(), out);
    // REQUIRE and not CHECK: it leaves the test on a mismatch, before the lines below read through
    // an optional that may be empty.
    REQUIRE(options.has_value() == c.recognised);
    if (c.recognised) {
      // Parsing is silent on success; the usage text is written just when the arguments are
      // refused.
      CHECK(out.str().empty());
      CHECK(options->autoUpdate == c.autoUpdate);
      CHECK(options->autoUpdateOnlyIfOverlap == c.autoUpdateOnlyIfOverlap);
    } else {
      CHECK(out.str() == kUsage);
    }
  }
}

// The options as typed: a character that the ANSI copy of the command line would turn into an
// ASCII look-alike is no part of an option.
TEST_CASE("options compared as typed, in UTF-16") {
  const std::vector<std::wstring> lookAlikes[] = {
      {L"\u2212AutoUpdate"},                     // minus sign
      {L"\uFF0DAutoUpdate"},                     // fullwidth hyphen-minus
      {L"\u2010AutoUpdateOnlyIfOverlap"},        // hyphen
      {L"-AutoUpdate\u200B"},                    // a zero-width space after it
      {L"-AutoUpdate", L"-Auto\u00DCpdate"},     // a valid option before it changes nothing
      {L"-AutoUpdate\U0001F600"},                // a character beyond the basic plane
  };
  for (const std::vector<std::wstring>& arguments : lookAlikes) {
    CAPTURE(arguments.size());
    StringOutput out;
    CHECK_FALSE(ParseOptions(ArgumentList(arguments).get(), out).has_value());
    CHECK(out.str() == kUsage);
  }
  // The counterpart to the refusals above: the plain ASCII spelling, given by the same wide route,
  // is accepted, so it is the odd characters that made the others fail.
  StringOutput out;
  const std::optional<RunOptions> options =
      ParseOptions(ArgumentList(std::vector<std::wstring>{L"-AutoUpdateOnlyIfOverlap"}).get(), out);
  REQUIRE(options.has_value());
  CHECK(options->autoUpdateOnlyIfOverlap);
}

// What an entry point is handed: the program's name first, then the arguments, then a null
// pointer; no argument at all on a start with an empty command line.
TEST_CASE("the arguments after the program's name") {
  // With a count of 0 there is not even a name to skip, and the result must be 0 arguments, not 0
  // - 1.
  const wchar_t* const none[] = {nullptr};
  CHECK(ArgumentsAfterProgramName(0, none).count == 0);
  const wchar_t* const nameOnly[] = {L"TvkDmaMemoryChecker.exe", nullptr};
  CHECK(ArgumentsAfterProgramName(1, nameOnly).count == 0);
  const wchar_t* const two[] = {L"TvkDmaMemoryChecker.exe", L"-AutoUpdate", L"x", nullptr};
  const Arguments arguments = ArgumentsAfterProgramName(3, two);
  REQUIRE(arguments.count == 2);
  // This compares pointers, not text: the result must refer to the entry point's own strings,
  // beginning with the second.
  CHECK(arguments.values[0] == two[1]);
  CHECK(arguments.values[1] == two[2]);
}

// The failing PCI query makes the order visible: its line stands before the banner and the usage
// text, so the probes have run by the time the arguments are refused. The input comes back
// untouched, which shows that neither the question nor the final wait read from it.
TEST_CASE("an unrecognised argument ends the run after the usage text, without report or wait") {
  for (const auto& arguments : std::vector<std::vector<std::string>>{{"-autoupdate"}, {"-AutoUpdate", "x"}}) {
    FakeSystem system = System(OverlapLayout());
    system.pciQueryFails = true;
    const RunResult result = Run(system, arguments, "y\n\n");
    CHECK(result.exitCode == 0);
    CHECK(result.output == std::string("Could not connect. Error code = 0x80070005\n") + kBanner + kUsage);
    CHECK(result.inputLeft == "y\n\n");
  }
}

// The answer is read as a word: leading blanks and line ends are skipped, the word runs to the
// next blank, NUL or end of input, and that one ending character is consumed too. Just the word
// "y" in lower case means yes. The final wait then takes one more character if there is one.
TEST_CASE("the answers to the update question") {
  struct Case {
    std::string input;
    bool yes;
    const char* inputLeft;  // after the question and the final wait
  };
  // Traced for "n\nleft": the answer takes "n" and the line feed, the wait takes "l", and "eft" is
  // left. The case with a NUL passes its length, 6, because a string built from the bare literal
  // would stop at the NUL. The long runs of "y" check that an overlong word is neither cut down to
  // a yes nor left behind in part for the wait.
  const Case cases[] = {
      {"y\n", true, ""},
      {"y", true, ""},
      {"Y\n", false, ""},
      {"yes\n", false, ""},
      {"n\n", false, ""},
      {"  y\n", true, ""},
      {"\n\n\ny\n", true, ""},
      {"\t\r\v\fy\r\n", true, ""},  // the final wait takes the line feed
      {"y more text\n", true, "ore text\n"},  // the blank goes with the answer, 'm' with the wait
      {std::string("y\0rest", 6), true, "est"},  // a NUL ends the word
      {"", false, ""},
      {"\n\n  ", false, ""},
      {"n\nleft", false, "eft"},
      {std::string(19, 'y') + "\n", false, ""},
      {std::string(30, 'y') + "\nleft", false, "eft"},  // consumed whole: the wait takes "l", not a "y"
  };
  for (const Case& c : cases) {
    CAPTURE(c.input);
    const RunResult result = Run(System(OverlapLayout()), {}, c.input);
    const std::string expected = std::string(kBanner) + kOverlapReport + kOverlapFinding + kQuestion +
                                 (c.yes ? kOverlapUpdate : "") + kFinalPrompt;
    CHECK(result.output == expected);
    CHECK(result.inputLeft == c.inputLeft);
    // The tool gets the area's size and the new end of the usable memory, both in MB: 64, and 3328
    // for D0000000. Without a yes it must not be started at all.
    CHECK(result.system.launchArguments == (c.yes ? std::vector<std::uint32_t>{64, 3328} : std::vector<std::uint32_t>{}));
  }
}

// Either option drops the final prompt. -AutoUpdate also drops the question, while
// -AutoUpdateOnlyIfOverlap by itself still asks. On a layout that merely wastes memory,
// -AutoUpdateOnlyIfOverlap withholds the offer even when -AutoUpdate is given with it.
TEST_CASE("the output on each path, with and without the options") {
  struct Case {
    const char* what;
    MemoryLayout layout;
    std::vector<std::string> arguments;
    const char* input;
    std::string afterReport;  // everything after the report
    bool launched;
  };
  const std::string wastedFinding = "Trevok TvkDma is not optimaly configured; 192 MB of memory is wasted.\n\n";
  const std::string optimalFinding = "Trevok TvkDma is optimaly configured.\n\n";
  // The PCI start still proves the overlap, but with an installed size of 0 no new settings can be
  // worked out, so a line with the reason takes the place of the question.
  MemoryLayout overlapNoMemory = OverlapLayout();
  overlapNoMemory.installedMemory = testing::Probed(0);
  const Case cases[] = {
      {"no update offered", OptimalLayout(), {}, "\n", optimalFinding + kFinalPrompt, false},
      {"no update offered, -AutoUpdate", OptimalLayout(), {"-AutoUpdate"}, "", optimalFinding, false},
      {"answered no", OverlapLayout(), {}, "n\n\n", std::string(kOverlapFinding) + kQuestion + kFinalPrompt, false},
      {"answered yes", OverlapLayout(), {}, "y\n\n",
       std::string(kOverlapFinding) + kQuestion + kOverlapUpdate + kFinalPrompt, true},
      {"-AutoUpdate", OverlapLayout(), {"-AutoUpdate"}, "", std::string(kOverlapFinding) + kOverlapUpdate, true},
      {"-AutoUpdateOnlyIfOverlap still asks, then no prompt", OverlapLayout(), {"-AutoUpdateOnlyIfOverlap"}, "n\n",
       std::string(kOverlapFinding) + kQuestion, false},
      {"-AutoUpdateOnlyIfOverlap answered yes", OverlapLayout(), {"-AutoUpdateOnlyIfOverlap"}, "y\n",
       std::string(kOverlapFinding) + kQuestion + kOverlapUpdate, true},
      {"both options apply without asking", OverlapLayout(), {"-AutoUpdate", "-AutoUpdateOnlyIfOverlap"}, "",
       std::string(kOverlapFinding) + kOverlapUpdate, true},
      {"memory wasted is offered", WastedLayout(), {}, "y\n\n",
       wastedFinding + kQuestion + kOverlapUpdate + kFinalPrompt, true},
      {"memory wasted, -AutoUpdateOnlyIfOverlap: no offer", WastedLayout(), {"-AutoUpdateOnlyIfOverlap"}, "",
       wastedFinding, false},
      {"memory wasted, both options: no offer", WastedLayout(), {"-AutoUpdateOnlyIfOverlap", "-AutoUpdate"}, "",
       wastedFinding, false},
      {"overlap with no module counted: nothing offered, and why", overlapNoMemory, {}, "y\n",
       std::string(kOverlapFinding) + kCannotCompute + kFinalPrompt, false},
  };
  for (const Case& c : cases) {
    CAPTURE(c.what);
    const RunResult result = Run(System(c.layout), c.arguments, c.input);
    CHECK(result.exitCode == 0);
    // rfind with position 0 tests for a prefix. It has to hold before the banner's length is cut
    // off, or the rest would begin at the wrong place.
    REQUIRE(result.output.rfind(std::string(kBanner), 0) == 0);
    const std::string afterBanner = result.output.substr(std::strlen(kBanner));
    // The report closes with an empty line, so the first double line end after the banner marks
    // its end; the 2 steps over both characters.
    const std::size_t reportEnd = afterBanner.find("\n\n") + 2;
    CHECK(afterBanner.substr(reportEnd) == c.afterReport);
    CHECK(!result.system.launchArguments.empty() == c.launched);
  }
}

// A failed launch replaces the success text and the call to reboot with the failure line. The
// final prompt still follows and the exit code stays 0, so the exit code does not tell a caller
// that the update failed.
TEST_CASE("an update whose tool fails still ends the run as usual") {
  FakeSystem system = System(OverlapLayout());
  system.launchSucceeds = false;
  const RunResult result = Run(system, {}, "y\n\n");
  CHECK(result.output == std::string(kBanner) + kOverlapReport + kOverlapFinding + kQuestion +
                             "\nUpdating Trevok TvkDma start address at CC000000 (3264 MB)...\n"
                             "\nUpdate failed.  Verify that hwcontrol.exe is present in the current directory.\n" +
                             kFinalPrompt);
  CHECK(result.exitCode == 0);
}

// A failed probe does not stop the run. The report shows 0 MB for the installed memory and 1 for
// the PCI start, the overlap is still reported on those values, and the reason for the missing
// offer follows where the question would be.
TEST_CASE("both WMI probes failing: their lines come first, in probe order") {
  FakeSystem system = System(OverlapLayout());
  system.pciQueryFails = true;
  system.memoryQueryFails = true;
  const RunResult result = Run(system, {}, "\n");
  CHECK(result.output ==
        std::string("Could not connect. Error code = 0x80070005\n"
                    "Query for processes failed. Error code = 0x80041017\n") +
            kBanner +
            "Total physical memory:                 0 MB\n"
            "Start address of Trevok TvkDma memory: CE000000 (3296 MB)\n"
            "End address of Trevok TvkDma memory:   D2000000 (3360 MB)\n"
            "Size of Trevok TvkDma memory:          64 MB\n"
            "Start address of PCI address space:    1 (0 MB)\n"
            "\n" +
            kOverlapFinding + kCannotCompute + kFinalPrompt);
}

TEST_CASE("settings the tool cannot apply are not offered with any options; the line says why") {
  const std::string exceeds =
      "Trevok TvkDma is using more memory then is available on the PC. This could cause a memory corruption "
      "and PC instability.\n\n\n";
  const std::string wasted = "Trevok TvkDma is not optimaly configured; 1760 MB of memory is wasted.\n\n";
  const std::string aboveFourGb =
      "The recommended settings cannot be computed: the new end of the usable memory lies above 4 GB.\n";
  const std::string doesNotFit =
      "The recommended settings cannot be computed: the reserved area does not fit below the new end of the "
      "usable memory.\n";

  FakeSystem pciFailed = System(OverlapLayout());
  pciFailed.pciQueryFails = true;
  FakeSystem memoryFailed = System(OverlapLayout());
  memoryFailed.layout.dmaAreaStart = testing::Probed32(0xFE000000);
  memoryFailed.layout.pciSpaceStart = testing::ProbedPci(testing::kNoPciSpace);
  memoryFailed.memoryQueryFails = true;
  FakeSystem noModuleCounted = System(OverlapLayout());
  noModuleCounted.layout.installedMemory = testing::Probed(0);
  // The area ends at F0000000, beyond the PCI start at D0000000, hence the overlap. Its 3584 MB
  // cannot fit below a new end of 3328 MB.
  FakeSystem areaTooLarge = System(OverlapLayout());
  areaTooLarge.layout.dmaAreaStart = testing::Probed32(0x10000000);
  areaTooLarge.layout.dmaAreaSize = testing::Probed32(0xE0000000);
  // The area ends at 3360 MB and the PCI space starts at 5120 MB, so 5120 - 3360 = 1760 MB count
  // as wasted. The new end would be 5120 MB, above the 4096 MB limit.
  FakeSystem pciAboveFourGb = System(OverlapLayout());
  pciAboveFourGb.layout.installedMemory = testing::Probed(MB(6144));
  pciAboveFourGb.layout.pciSpaceStart = testing::ProbedPci(MB(5120));

  struct Case {
    std::string what;
    // A reference to one of the systems above, which outlive the table; Run copies it, so the four
    // option sets do not affect one another.
    const FakeSystem& system;
    std::string finding;
    std::string obstacle;
    bool whateverTheOptions;  // false: -AutoUpdateOnlyIfOverlap withholds the offer and its line
  };
  const Case cases[] = {
      {"pci query failed", pciFailed, kOverlapFinding, kCannotCompute, true},
      {"memory query failed", memoryFailed, exceeds, kCannotCompute, true},
      {"overlap with no module counted", noModuleCounted, kOverlapFinding, kCannotCompute, true},
      {"area larger than the new RAM end", areaTooLarge, kOverlapFinding, doesNotFit, true},
      {"new RAM end above 4 GB", pciAboveFourGb, wasted, aboveFourGb, false},
  };
  const std::vector<std::vector<std::string>> optionSets = {
      {}, {"-AutoUpdate"}, {"-AutoUpdateOnlyIfOverlap"}, {"-AutoUpdate", "-AutoUpdateOnlyIfOverlap"}};
  for (const Case& c : cases) {
    for (const auto& arguments : optionSets) {
      CAPTURE(c.what);
      CAPTURE(arguments.size());
      CAPTURE(arguments.empty() ? std::string("(none)") : arguments.front());
      const RunResult result = Run(c.system, arguments, "y\n\n");
      const bool prompts = arguments.empty();
      const bool onlyIfOverlap =
          std::find(arguments.begin(), arguments.end(), "-AutoUpdateOnlyIfOverlap") != arguments.end();
      // Wasted memory is no overlap, so with -AutoUpdateOnlyIfOverlap there is no offer to explain
      // and the obstacle line is left out as well.
      const bool offerWithheld = !c.whateverTheOptions && onlyIfOverlap;
      const std::string tail = c.finding + (offerWithheld ? "" : c.obstacle) + (prompts ? kFinalPrompt : "");
      // Without this an output shorter than the tail would make the unsigned subtraction below
      // wrap, and substr would throw.
      REQUIRE(result.output.size() >= tail.size());
      CHECK(result.output.substr(result.output.size() - tail.size()) == tail);
      CHECK(result.output.find(kQuestion) == std::string::npos);
      CHECK(result.system.launchArguments.empty());
      // No question was asked, so the "y" meant for it goes to the final wait, and the two line
      // feeds stay. With any option there is no wait and nothing is read.
      CHECK(result.inputLeft == (prompts ? "\n\n" : "y\n\n"));  // the final wait took the 'y'
      CHECK(result.exitCode == 0);
    }
  }
}

// Text still held back at a read would leave a user waiting at a blank console, and text held back
// at the launch could appear after the tool's own. The input notes pending output at each read,
// and the launch hook does the same when the tool starts.
TEST_CASE("everything written is flushed before each read, before the tool starts and at the end") {
  struct Case {
    std::string what;
    MemoryLayout layout;
    std::vector<std::string> arguments;
    std::string input;
    // A lower bound, as peeking and taking both count as reads. It shows that reads did happen, so
    // that an empty list of pending texts means something.
    int minimumReads;
    bool launches;
  };
  const Case cases[] = {
      {"question answered y, then the final wait", OverlapLayout(), {}, "y\n\n", 3, true},
      {"question answered n, then the final wait", OverlapLayout(), {}, "n\n\n", 3, false},
      {"-AutoUpdate: the tool without a read", OverlapLayout(), {"-AutoUpdate"}, "", 0, true},
      {"no offer, only the final wait", OptimalLayout(), {}, "\n", 1, false},
      {"usage text", OverlapLayout(), {"-x"}, "", 0, false},
  };
  for (const Case& c : cases) {
    CAPTURE(c.what);
    StringOutput output;
    StringInput input(c.input, &output);
    FakeSystem system = System(c.layout);
    testing::FakePlatform platform(system, output);
    std::vector<std::string> pendingAtLaunch;
    platform.atLaunch = [&] { pendingAtLaunch.push_back(output.Pending()); };
    CHECK(RunChecker(ArgumentList(c.arguments).get(), input, output, platform) == 0);
    CHECK(input.reads() >= c.minimumReads);
    CHECK(input.pendingAtReads() == std::vector<std::string>{});
    // One empty string means exactly one launch with nothing pending; an empty list means no
    // launch.
    CHECK(pendingAtLaunch == (c.launches ? std::vector<std::string>{""} : std::vector<std::string>{}));
    CHECK(output.Pending() == "");
  }
}

// With no input at all the wait must return at the end marker and not go on for a key that cannot
// come.
TEST_CASE("the final wait ends at the end of the input") {
  const RunResult result = Run(System(OptimalLayout()), {}, "");
  CHECK(result.output.substr(result.output.size() - std::strlen(kFinalPrompt)) == kFinalPrompt);
  CHECK(result.exitCode == 0);
}

}  // namespace
}  // namespace tvkdma

// The last update that the run for installers remembers from its earlier log: the decision
// over whole runs on a fake machine (earlier verdict x started since x area now), the reading
// of an earlier log with each of its lines missing or odd in turn, the times it compares, and
// the new verdicts' words in the log and the fleet summary.
#include <doctest/doctest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "checker/memory_layout.h"
#include "fake_platform.h"
#include "string_text_io.h"
#include "unattended/log/last_update.h"
#include "unattended/log/log_header.h"
#include "unattended/run/unattended_run.h"
#include "unattended/run/verdict.h"
#include "unattended/summary/fleet_summary.h"
#include "unattended_test_support.h"

namespace tvkdma::testing {
namespace {

// The update's run: the fake system's own time.
constexpr RunTime kUpdateTime{2026, 12, 25, 20, 30, 5};
// The same moment as kUpdateTime in the form the log writes it. The two must change together: the
// verdict test copies this text into a StatedVerdict, while the log tests get theirs from
// kUpdateTime.
constexpr char kUpdateTimeText[] = "2026-12-25 20:30:05";
// A later run's.
constexpr RunTime kLaterTime{2026, 12, 27, 9, 0, 0};
// Half a day before the update's run, so with this boot the new settings cannot have taken effect
// yet.
constexpr RunTime kBootBefore{2026, 12, 25, 8, 0, 0};
// After the update's run, but before both runs that may use it: the one of 2026-12-26 08:00:00
// that finds the update did not hold, and the one at kLaterTime.
constexpr RunTime kBootAfter{2026, 12, 26, 7, 15, 0};
// Windows' boot in the very second of the update's header: before the run, as a boot is.
constexpr RunTime kBootInThatSecond = kUpdateTime;

// Both numbers come from the overlap example's area, CE000000 to D2000000: its length 4000000h is
// 64 MB, and its end D2000000h is 3360 MB. So ramsize is the area's end in megabytes, not its
// start. The two blanks before ramsize belong to the expected text.
const std::string kUndo3360 =
    "TvkDmaMemoryCheckerUnattended: to set the area back as it was before the last update: hwcontrol.exe modify "
    "tvkdma dmasize=64d  ramsize=3360d -quiet";

// What one run leaves behind for the checks: what it returned, what it wrote, and which calls it
// made on the fake machine.
struct Run {
  int code = 0;
  std::string log;
  int launches = 0;
  // Tells whether the run asked when the PC last started, which is expected just where the earlier
  // log remembers an update.
  bool bootTimeAsked = false;
  std::string onExpiry;  // what the probes' time limit would have appended
};

// One run of the program on a machine of `layout`, replacing `earlier`.
Run RunOn(const MemoryLayout& layout, const std::string& earlier, RunTime time, std::optional<RunTime> boot,
          std::vector<std::wstring> arguments = {}, bool launchSucceeds = true) {
  // Everything the run can see is set up here before it starts: the layout, whether the tool's
  // launch succeeds, the clock, the last boot (nullopt when it cannot be read) and the log being
  // replaced. Each call gets fresh fakes, so the text in `earlier` is all that passes from one run
  // to the next.
  FakeSystem platform;
  platform.layout = layout;
  platform.launchSucceeds = launchSucceeds;
  ConsoleAndLog output;
  StringOutput errors;
  // The unattended system records its calls in the same list as the platform, which is why the
  // loop below finds both LaunchReconfiguration and BootTime in platform.calls.
  FakeUnattendedSystem system(output, platform.calls);
  system.time = time;
  system.bootTime = boot;
  system.earlierLog = earlier;
  FakePlatform fake(platform, output);
  const WideArguments wide(std::move(arguments));
  Run run;
  // The version given here appears in the log's header, so the reading test's header prefix must
  // name the same 1.2.3.
  run.code = RunUnattended(wide.get(), "1.2.3", system.Parts(), fake, output, errors);
  run.log = output.log;
  run.onExpiry = system.onExpiryText;
  // Launches are counted rather than flagged, so that a run that starts the tool twice would fail
  // a check for 1.
  for (const std::string& call : platform.calls) {
    if (call == "LaunchReconfiguration") ++run.launches;
    if (call == "BootTime") run.bootTimeAsked = true;
  }
  return run;
}

// The area that the update of the overlap example gives: 64 MB ending at the PCI start.
MemoryLayout UpdatedLayout() {
  MemoryLayout layout = OverlapLayout();
  // CC000000 plus 64 MB is D0000000, where PCI starts. The overlap example's own area runs from
  // CE000000 to D2000000 and so reaches 32 MB past that point.
  layout.dmaAreaStart.value = 0xCC000000;
  return layout;
}

// Another area: 64 MB at C0000000, memory wasted below the PCI start.
MemoryLayout AnotherLayout() {
  MemoryLayout layout = OverlapLayout();
  // The start alone moves and the size stays 64 MB, so this area ends at C4000000, or 3136 MB, the
  // ramsize that the undo test below expects.
  layout.dmaAreaStart.value = 0xC0000000;
  return layout;
}

// Splits at line feeds and drops them; a carriage return stays in its line. A final line feed
// opens no further line: "a\nb\n" gives "a" and "b", so the last element of a finished log is its
// verdict. Empty text gives no lines at all.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    // Without a further line feed `end` is npos, and the huge length is cut by substr to the rest
    // of the text. The next step then moves `start` to the end, which stops the loop.
    lines.push_back(text.substr(start, end - start));
    start = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

// The text must not be empty, since back() needs at least one line.
std::string LastLineOf(const std::string& text) { return Lines(text).back(); }
// In a log that remembers or made an update this is the undo line, as it stands directly above the
// verdict. Shorter logs give an empty string, so a comparison fails instead of reading out of
// range.
std::string LineBeforeLast(const std::string& text) {
  const std::vector<std::string> lines = Lines(text);
  return lines.size() < 2 ? std::string() : lines[lines.size() - 2];
}

// How the earlier run ended. Updated, Waiting and DidNotHold leave a log that remembers the
// update; the other four leave nothing to remember, even UpdateFailed, whose run did try to start
// the tool.
enum class Earlier { None, Updated, Waiting, DidNotHold, RiskyLeft, UpdateFailed, NothingToDo };

// An earlier log as the program writes it, the update's run at kUpdateTime.
std::string EarlierLog(Earlier earlier) {
  // The logs are made by real runs and not written by hand, so a change in the log's format
  // reaches both the writer and the reader under test.
  const MemoryLayout overlap = OverlapLayout();
  switch (earlier) {
    case Earlier::None:
      return "";
    case Earlier::Updated:
      return RunOn(overlap, "", kUpdateTime, kBootBefore).log;
    case Earlier::Waiting:
      // Two runs in a row: the update at 20:30:05, then one at 21:00:00 that reads its log with no
      // boot between them. This log's header therefore bears a later time than the update it
      // remembers.
      return RunOn(overlap, EarlierLog(Earlier::Updated), {2026, 12, 25, 21, 0, 0}, kBootBefore).log;
    case Earlier::DidNotHold:
      // Also built on the update's log, but the PC started at 07:15:00 the next morning, and the
      // run at 08:00:00 still finds the overlapping area. That combination gives the verdict that
      // the update did not take effect.
      return RunOn(overlap, EarlierLog(Earlier::Updated), {2026, 12, 26, 8, 0, 0}, kBootAfter).log;
    case Earlier::RiskyLeft:
      // The option makes the checker leave the risky overlap alone, so the run ends with code 3
      // and updates nothing.
      return RunOn(overlap, "", kUpdateTime, kBootBefore, {L"-AutoUpdateOnlyIfOverlap"}).log;
    case Earlier::UpdateFailed:
      return RunOn(overlap, "", kUpdateTime, kBootBefore, {}, false).log;
    case Earlier::NothingToDo:
      return RunOn(UpdatedLayout(), "", kUpdateTime, kBootBefore).log;
  }
  // Not reached for the enumerators above; it gives the function a value on each path.
  return "";
}

// Guards the tables below. If one of these runs began to end with another verdict, the decision's
// rows would quietly test a different case from the one they name, so the last line of each log is
// pinned first.
TEST_CASE("the earlier logs of the decision's table end as their runs did") {
  const std::pair<Earlier, std::string> verdicts[] = {
      {Earlier::Updated, "TvkDmaMemoryCheckerUnattended: exit code 3010: updated: hwcontrol.exe was run with the "
                         "new settings: reboot the PC and run this program again to confirm"},
      {Earlier::Waiting,
       "TvkDmaMemoryCheckerUnattended: exit code 3010: updated at 2026-12-25 20:30:05 UTC, waiting for a reboot"},
      {Earlier::DidNotHold, "TvkDmaMemoryCheckerUnattended: exit code 2: the update of 2026-12-25 20:30:05 UTC did "
                            "not take effect after a reboot"},
      {Earlier::RiskyLeft, "TvkDmaMemoryCheckerUnattended: exit code 3: a risky layout is left as it is"},
      {Earlier::UpdateFailed, "TvkDmaMemoryCheckerUnattended: exit code 2: the update failed"},
      {Earlier::NothingToDo, "TvkDmaMemoryCheckerUnattended: exit code 0: nothing to do"},
  };
  for (const auto& earlierAndVerdict : verdicts) {
    const std::string& verdict = earlierAndVerdict.second;
    CAPTURE(verdict);
    CHECK(LastLineOf(EarlierLog(earlierAndVerdict.first)) == verdict);
  }
}

// Where the last boot lies between the update at kUpdateTime and the present run at kLaterTime.
// AfterNow lies beyond the present run, and Unknown stands for a boot time that cannot be read.
enum class Boot { Before, InThatSecond, After, AfterNow, Unknown };
// What the present run finds: the area from before the update (CE000000), the one it asked for
// (CC000000), or neither (C0000000).
enum class Area { AsBefore, AsUpdated, Another };

std::optional<RunTime> BootTimeOf(Boot boot) {
  switch (boot) {
    case Boot::Before:
      return kBootBefore;
    case Boot::InThatSecond:
      return kBootInThatSecond;
    case Boot::After:
      return kBootAfter;
    case Boot::AfterNow:
      // A day later than kLaterTime's date, so the clock contradicts the boot time and the order
      // of update and boot cannot be trusted.
      return RunTime{2026, 12, 28, 0, 0, 0};
    case Boot::Unknown:
      break;
  }
  return std::nullopt;
}

MemoryLayout LayoutOf(Area area) {
  switch (area) {
    case Area::AsBefore:
      return OverlapLayout();
    case Area::AsUpdated:
      return UpdatedLayout();
    case Area::Another:
      break;
  }
  return AnotherLayout();
}

// The whole decision over real logs: the tool starts only where the run is as ever and an
// update is advisable; a remembered update waits or fails without starting it.
TEST_CASE("the decision: earlier verdict x started since x area now") {
  // One row is a pair of runs: the earlier one that leaves the log, and the present one with its
  // boot time and area. `launches` matters as much as the code, because 3010 stands both for a
  // fresh update (1 launch) and for waiting on the old one (0 launches).
  struct Case {
    Earlier earlier;
    Boot boot;
    Area area;
    int code;
    int launches;
    const char* verdictWords;  // null: the usual words of the code
  };
  constexpr const char* kWaiting = "updated at 2026-12-25 20:30:05 UTC, waiting for a reboot";
  constexpr const char* kDidNotHold = "the update of 2026-12-25 20:30:05 UTC did not take effect after a reboot";
  // With a boot before the update the area does not matter: even the new start CC000000 gives 3010
  // and no launch. With a boot after it, the area decides. For example, update 25th 20:30:05, boot
  // 26th 07:15:00, now 27th 09:00:00: still at CE000000 gives 2, at CC000000 gives 0, and at
  // C0000000 the layout is judged afresh and gives 4. If the boot is unknown or later than now,
  // the layout is judged as though nothing were remembered, so the old area leads to a new launch.
  const Case cases[] = {
      // An update remembered, from a 3010 log, a log that waited, or one that found it did not hold.
      {Earlier::Updated, Boot::Before, Area::AsBefore, 3010, 0, kWaiting},
      {Earlier::Updated, Boot::Before, Area::AsUpdated, 3010, 0, kWaiting},
      {Earlier::Updated, Boot::Before, Area::Another, 3010, 0, kWaiting},
      {Earlier::Updated, Boot::InThatSecond, Area::AsBefore, 3010, 0, kWaiting},
      {Earlier::Updated, Boot::After, Area::AsBefore, 2, 0, kDidNotHold},
      {Earlier::Updated, Boot::After, Area::AsUpdated, 0, 0, nullptr},
      {Earlier::Updated, Boot::After, Area::Another, 4, 0, nullptr},
      {Earlier::Updated, Boot::Unknown, Area::AsBefore, 3010, 1, nullptr},
      {Earlier::Updated, Boot::Unknown, Area::AsUpdated, 0, 0, nullptr},
      // A clock that stands before the boot tells nothing of the order: the run as ever.
      {Earlier::Updated, Boot::AfterNow, Area::AsBefore, 3010, 1, nullptr},
      {Earlier::Waiting, Boot::Before, Area::AsBefore, 3010, 0, kWaiting},
      {Earlier::Waiting, Boot::After, Area::AsBefore, 2, 0, kDidNotHold},
      {Earlier::Waiting, Boot::After, Area::AsUpdated, 0, 0, nullptr},
      {Earlier::Waiting, Boot::Unknown, Area::AsBefore, 3010, 1, nullptr},
      // A log that said so keeps saying so until the area changes.
      {Earlier::DidNotHold, Boot::After, Area::AsBefore, 2, 0, kDidNotHold},
      {Earlier::DidNotHold, Boot::After, Area::AsUpdated, 0, 0, nullptr},
      {Earlier::DidNotHold, Boot::After, Area::Another, 4, 0, nullptr},
      {Earlier::DidNotHold, Boot::Before, Area::AsBefore, 3010, 0, kWaiting},
      // No update remembered: the run as ever, whatever the boot time.
      {Earlier::None, Boot::Before, Area::AsBefore, 3010, 1, nullptr},
      {Earlier::None, Boot::After, Area::AsUpdated, 0, 0, nullptr},
      {Earlier::RiskyLeft, Boot::Before, Area::AsBefore, 3010, 1, nullptr},
      {Earlier::RiskyLeft, Boot::After, Area::AsBefore, 3010, 1, nullptr},
      {Earlier::UpdateFailed, Boot::Before, Area::AsBefore, 3010, 1, nullptr},
      {Earlier::UpdateFailed, Boot::After, Area::AsBefore, 3010, 1, nullptr},
      {Earlier::NothingToDo, Boot::Before, Area::AsBefore, 3010, 1, nullptr},
      {Earlier::NothingToDo, Boot::After, Area::Another, 4, 0, nullptr},
  };
  for (const Case& c : cases) {
    CAPTURE(static_cast<int>(c.earlier));
    CAPTURE(static_cast<int>(c.boot));
    CAPTURE(static_cast<int>(c.area));
    // Here no option is given, so an advisable update is made without asking. Replacing the log is
    // part of the run, which is why the earlier text goes in and the new log comes out of one
    // call.
    const Run run = RunOn(LayoutOf(c.area), EarlierLog(c.earlier), kLaterTime, BootTimeOf(c.boot));
    CHECK(run.code == c.code);
    CHECK(run.launches == c.launches);
    // Rows with null check just the code and the launches, as their wording does not depend on the
    // earlier update.
    if (c.verdictWords != nullptr) {
      CHECK(LastLineOf(run.log) ==
            "TvkDmaMemoryCheckerUnattended: exit code " + std::to_string(c.code) + ": " + c.verdictWords);
    }
    // Listed by the kind of log and not by the result: a run that remembers an update asks for the
    // boot time even when it then judges the layout as ever, as with Boot::Unknown.
    const bool remembered =
        c.earlier == Earlier::Updated || c.earlier == Earlier::Waiting || c.earlier == Earlier::DidNotHold;
    CHECK(run.bootTimeAsked == remembered);
    // The undo of the remembered update, or of this run's own.
    if (remembered || run.code == 3010) CHECK(LineBeforeLast(run.log) == kUndo3360);
  }
}

// A WMI that never answers ends the run from the probes' time limit: the remembered update is
// decided without WMI and carried on all the same, so that the next run does not start the
// tool again, and its undo is kept.
TEST_CASE("the probes' time limit: the verdict about the remembered update and its lines") {
  struct Case {
    Earlier earlier;
    Boot boot;
    const char* lines;  // before the verdict
    const char* verdict;
  };
  // Each of these three lines ends with a line feed, as the undo line and the verdict are put
  // directly behind it.
  const char* const kWaiting = "TvkDmaMemoryCheckerUnattended: the run of 2026-12-25 20:30:05 UTC updated the area at "
                               "CE000000 (end D2000000) to start at CC000000, and the PC has not started since\n";
  const char* const kStarted = "TvkDmaMemoryCheckerUnattended: the run of 2026-12-25 20:30:05 UTC updated the area at "
                               "CE000000 (end D2000000) to start at CC000000, and the PC has started since\n";
  const char* const kUnknown = "TvkDmaMemoryCheckerUnattended: the run of 2026-12-25 20:30:05 UTC updated the area at "
                               "CE000000 (end D2000000) to start at CC000000, and when the PC last started cannot "
                               "be read\n";
  // An area cannot be read without WMI, so the boot time decides alone: not started since means
  // waiting, started since means the update did not hold. When the boot time is unknown too, the
  // verdict falls back to code 10, but the earlier run's line is still written so that the update
  // is not forgotten.
  const Case cases[] = {
      {Earlier::Updated, Boot::Before, kWaiting,
       "exit code 3010: updated at 2026-12-25 20:30:05 UTC, waiting for a reboot"},
      {Earlier::Waiting, Boot::Before, kWaiting,
       "exit code 3010: updated at 2026-12-25 20:30:05 UTC, waiting for a reboot"},
      {Earlier::Updated, Boot::After, kStarted,
       "exit code 2: the update of 2026-12-25 20:30:05 UTC did not take effect after a reboot"},
      {Earlier::DidNotHold, Boot::After, kStarted,
       "exit code 2: the update of 2026-12-25 20:30:05 UTC did not take effect after a reboot"},
      {Earlier::Updated, Boot::Unknown, kUnknown, "exit code 10: not judged: WMI did not answer"},
      {Earlier::None, Boot::Before, "", "exit code 10: not judged: WMI did not answer"},
  };
  for (const Case& c : cases) {
    CAPTURE(static_cast<int>(c.earlier));
    CAPTURE(static_cast<int>(c.boot));
    const Run run = RunOn(OverlapLayout(), EarlierLog(c.earlier), kLaterTime, BootTimeOf(c.boot));
    // Without a remembered update there is nothing to undo, and the text consists of the verdict
    // line alone.
    const std::string undo = c.earlier == Earlier::None ? "" : kUndo3360 + "\n";
    // Compares the text that the run had left ready for the time limit. The run itself goes on to
    // its normal end here; no time limit passes in the test.
    CHECK(run.onExpiry == c.lines + undo + "TvkDmaMemoryCheckerUnattended: " + c.verdict + "\n");
  }
}

// The checker's text is its own, for the options that answer the question no; the lines of
// the program's own follow it.
TEST_CASE("a run that waits for a reboot: the checker's report, the question answered no, the earlier run named") {
  const Run run = RunOn(OverlapLayout(), EarlierLog(Earlier::Updated), kLaterTime, kBootBefore);
  // A second fake machine of the same layout runs the plain checker. Its output gives the expected
  // report, so this test does not repeat the checker's wording and still compares the whole log.
  FakeSystem platform;
  platform.layout = OverlapLayout();
  // The option settles the question beforehand, so the checker needs no typed answer.
  StringInput in("");
  StringOutput checker;
  FakePlatform fake(platform, checker);
  const WideArguments options({L"-AutoUpdateOnlyIfOverlap"});
  RunChecker(options.get(), in, checker, fake);
  // The comparison of the whole text also fixes the order: header, checker's report, the earlier
  // run's line, undo, verdict. The reader needs the verdict last, and the area is repeated because
  // the report alone would not tell what the earlier run changed.
  CHECK(run.log == "TvkDmaMemoryCheckerUnattended 1.2.3: run of 2026-12-27 09:00:00 UTC on FRONTDESK\n" +
                       checker.str() +
                       "TvkDmaMemoryCheckerUnattended: the run of 2026-12-25 20:30:05 UTC updated the area at "
                       "CE000000 (end D2000000) to start at CC000000, and the PC has not started since\n" +
                       kUndo3360 +
                       "\nTvkDmaMemoryCheckerUnattended: exit code 3010: updated at 2026-12-25 20:30:05 UTC, "
                       "waiting for a reboot\n");
}

TEST_CASE("the earlier run's line says what became of the PC since") {
  struct Case {
    Boot boot;
    Area area;
    const char* since;
  };
  // The line is written whatever the verdict. The rows with Area::AsUpdated end with code 0 where
  // the boot is later or unknown, and still name the earlier run.
  const Case cases[] = {
      {Boot::Before, Area::AsBefore, ", and the PC has not started since"},
      {Boot::After, Area::AsBefore, ", and the PC has started since"},
      {Boot::After, Area::AsUpdated, ", and the PC has started since"},
      {Boot::Unknown, Area::AsUpdated, ", and when the PC last started cannot be read"},
      {Boot::AfterNow, Area::AsUpdated, ", and the PC's clock stands before that run or its last start"},
  };
  for (const Case& c : cases) {
    CAPTURE(c.since);
    const Run run = RunOn(LayoutOf(c.area), EarlierLog(Earlier::Updated), kLaterTime, BootTimeOf(c.boot));
    const std::vector<std::string> lines = Lines(run.log);
    // Stops the test before the subtraction below, which would wrap round to a huge index on a
    // shorter log, as the size is unsigned.
    REQUIRE(lines.size() >= 3);
    // Third from the end: the undo line and the verdict follow it.
    CHECK(lines[lines.size() - 3] ==
          std::string("TvkDmaMemoryCheckerUnattended: the run of 2026-12-25 20:30:05 UTC updated the area at "
                      "CE000000 (end D2000000) to start at CC000000") +
              c.since);
  }
}

// After an update of its own, a run that remembered another names that one and undoes its own.
TEST_CASE("a new update after a remembered one: the undo of the area this run found") {
  // The boot after the update matters, since with an earlier one the run would wait and start
  // nothing. In the decision's table the same log, boot and area give code 4 without a launch;
  // -AutoUpdate turns that into an update.
  const Run run = RunOn(AnotherLayout(), EarlierLog(Earlier::Updated), kLaterTime, kBootAfter, {L"-AutoUpdate"});
  CHECK(run.code == 3010);
  // The undo must now lead back to C0000000 to C4000000, hence 3136 and not the 3360 of the
  // remembered update. Keeping the old number would restore an area that this run did not find.
  CHECK(run.launches == 1);
  CHECK(LineBeforeLast(run.log) ==
        "TvkDmaMemoryCheckerUnattended: to set the area back as it was before the last update: hwcontrol.exe "
        "modify tvkdma dmasize=64d  ramsize=3136d -quiet");
  // Its log remembers its own update.
  const std::optional<LastUpdate> update = ReadLastUpdate(run.log, "FRONTDESK");
  // The new log also names the remembered run, with its area at CE000000. The values below show
  // that the reader takes the update made by this log's own run instead.
  REQUIRE(update.has_value());
  CHECK(update->areaStart == 0xC0000000);
  CHECK(update->areaEnd == 0xC4000000);
}

// Puts a carriage return before each line feed without looking for one already there, so the text
// given must have plain line feeds.
std::string WithCrLf(const std::string& text) {
  std::string crlf;
  for (char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return crlf;
}

// `text` with its first line that begins with `prefix` replaced by `line` (removed when null),
// or repeated when `line` is "twice".
std::string Edited(const std::string& text, const std::string& prefix, const char* line) {
  // The text is put together again line by line, and each kept or new line gets a line feed, so
  // the result ends with one even if the text did not. Cases about a missing last line feed
  // therefore use substr instead.
  std::string edited;
  bool done = false;
  for (const std::string& each : Lines(text)) {
    // `done` limits the change to the first match. A line shorter than the prefix simply compares
    // unequal.
    if (!done && each.compare(0, prefix.size(), prefix) == 0) {
      done = true;
      if (line == nullptr) continue;
      // "twice" is a marker and not a replacement: the line found is written two times unchanged,
      // to show that the reader refuses a text with two candidates instead of choosing one.
      if (std::string(line) == "twice") {
        edited += each + "\n" + each + "\n";
        continue;
      }
      edited += std::string(line) + "\n";
      continue;
    }
    edited += each + "\n";
  }
  // A prefix that matches nothing would return the text unedited, and the case would then test the
  // plain log under a wrong name.
  REQUIRE(done);
  return edited;
}

TEST_CASE("reading the earlier log: every line missing or odd in turn") {
  // Two forms of log hold the update differently. In the run's own log, the time stands in the
  // header and the area in the checker's report; in one that waited, they stand in the verdict and
  // in the earlier run's line. The cases below spoil each form at its own places.
  const std::string updated = EarlierLog(Earlier::Updated);
  const std::string waiting = EarlierLog(Earlier::Waiting);
  const std::string kHeader = "TvkDmaMemoryCheckerUnattended 1.2.3: run of ";
  const std::string kStart = "Start address of Trevok TvkDma memory: ";
  const std::string kEnd = "End address of Trevok TvkDma memory:   ";
  const std::string kUpdating = "Updating Trevok TvkDma start address at ";
  // This prefix and the next two share their beginning, so each goes on far enough to meet just
  // its own kind of line. Cut back to the shared part, they would all hit the first such line in
  // the log.
  const std::string kVerdict = "TvkDmaMemoryCheckerUnattended: exit code ";
  const std::string kLast = "TvkDmaMemoryCheckerUnattended: the run of ";
  const std::string kUndo = "TvkDmaMemoryCheckerUnattended: to set";
  const std::string kLastLine =
      "TvkDmaMemoryCheckerUnattended: the run of 2026-12-25 20:30:05 UTC updated the area at CE000000 (end "
      "D2000000) to start at CC000000";
  struct Case {
    const char* name;
    std::string text;
    bool read;
  };
  // The reader takes a line whole or not at all, and one bad line it depends on rejects the log.
  // Values must agree with themselves: CE000000 is 3296 MB, so "3297 MB" is refused, as are
  // lower-case digits and leading zeros. An end must lie above its start and fit into 64 bits. The
  // verdict must be the last line and have its line feed, since a log without one may have been
  // cut while being written. The undo line is the exception: its loss or damage changes nothing.
  const Case cases[] = {
      {"a 3010 log", updated, true},
      {"with CR LF", WithCrLf(updated), true},
      {"a log that waited", waiting, true},
      {"a log that waited, CR LF", WithCrLf(waiting), true},
      {"a log that found the update did not hold", EarlierLog(Earlier::DidNotHold), true},
      // The undo is the area's own: a log without it (of an earlier version) still tells the area.
      {"without the undo line", Edited(updated, kUndo, nullptr), true},
      {"the undo line odd", Edited(updated, kUndo, "TvkDmaMemoryCheckerUnattended: to set it back"), true},
      {"an empty file", "", false},
      {"the header missing", Edited(updated, kHeader, nullptr), false},
      {"the header of no time", Edited(updated, kHeader, "TvkDmaMemoryCheckerUnattended 1.2.3: run of 2026-13-25 "
                                                         "20:30:05 UTC on FRONTDESK"),
       false},
      {"the start missing", Edited(updated, kStart, nullptr), false},
      {"the start twice", Edited(updated, kStart, "twice"), false},
      {"the start in lower case", Edited(updated, kStart, "Start address of Trevok TvkDma memory: ce000000 (3296 MB)"),
       false},
      {"the start's megabytes not its own",
       Edited(updated, kStart, "Start address of Trevok TvkDma memory: CE000000 (3297 MB)"), false},
      {"the start with a leading zero",
       Edited(updated, kStart, "Start address of Trevok TvkDma memory: 0CE000000 (3296 MB)"), false},
      {"the start 0", Edited(updated, kStart, "Start address of Trevok TvkDma memory: 0 (0 MB)"), false},
      {"the end missing", Edited(updated, kEnd, nullptr), false},
      {"the end with a blank after it",
       Edited(updated, kEnd, "End address of Trevok TvkDma memory:   D2000000 (3360 MB) "), false},
      {"the end at the start", Edited(updated, kEnd, "End address of Trevok TvkDma memory:   CE000000 (3296 MB)"),
       false},
      {"the end beyond 64 bits",
       Edited(updated, kEnd, "End address of Trevok TvkDma memory:   1D2000000000000000 (3360 MB)"), false},
      {"the update's line missing", Edited(updated, kUpdating, nullptr), false},
      {"the update's line cut", Edited(updated, kUpdating, "Updating Trevok TvkDma start address at CC000000 (3264"),
       false},
      {"the update's line twice", Edited(updated, kUpdating, "twice"), false},
      {"the verdict missing", Edited(updated, kVerdict, nullptr), false},
      {"the verdict another", Edited(updated, kVerdict, "TvkDmaMemoryCheckerUnattended: exit code 0: nothing to do"),
       false},
      {"the verdict cut", updated.substr(0, updated.size() - 20), false},
      {"the verdict without its line feed", updated.substr(0, updated.size() - 1), false},
      {"text after the verdict", updated + "more\n", false},
      {"the verdict's time no time",
       Edited(waiting, kVerdict, "TvkDmaMemoryCheckerUnattended: exit code 3010: updated at 2026-12-25 20:30 UTC, "
                                 "waiting for a reboot"),
       false},
      {"the earlier run's line missing", Edited(waiting, kLast, nullptr), false},
      {"the earlier run's line twice", Edited(waiting, kLast, "twice"), false},
      {"the earlier run's time not the verdict's",
       Edited(waiting, kLast,
              "TvkDmaMemoryCheckerUnattended: the run of 2026-12-25 20:30:06 UTC updated the area at CE000000 (end "
              "D2000000) to start at CC000000, and the PC has not started since"),
       false},
      {"the earlier run's line of another ending", Edited(waiting, kLast, (kLastLine + ", and so on").c_str()), false},
      {"the earlier run's line cut", Edited(waiting, kLast, kLastLine.c_str()), false},
      {"the earlier run's area odd",
       Edited(waiting, kLast,
              "TvkDmaMemoryCheckerUnattended: the run of 2026-12-25 20:30:05 UTC updated the area at CE000000 (end "
              "d2000000) to start at CC000000, and the PC has not started since"),
       false},
      {"the earlier run's area ending at its start",
       Edited(waiting, kLast,
              "TvkDmaMemoryCheckerUnattended: the run of 2026-12-25 20:30:05 UTC updated the area at CE000000 (end "
              "CE000000) to start at CC000000, and the PC has not started since"),
       false},
      {"a log of another program", "Trevok TvkDma memory checker.\n" + updated, false},
      // A log shared by mistake tells nothing of this machine; Windows' names are alike in any case.
      {"a log of another machine", Edited(updated, kHeader, "TvkDmaMemoryCheckerUnattended 1.2.3: run of 2026-12-25 "
                                                             "20:30:05 UTC on RECEPTION"),
       false},
      {"the machine's name in another case",
       Edited(updated, kHeader, "TvkDmaMemoryCheckerUnattended 1.2.3: run of 2026-12-25 20:30:05 UTC on FrontDesk"),
       true},
  };
  for (const Case& c : cases) {
    CAPTURE(c.name);
    const std::optional<LastUpdate> update = ReadLastUpdate(c.text, "FRONTDESK");
    // Both directions are checked here: a good log that is refused and a bad one that is accepted.
    // Rejected logs have no values to compare and leave the loop at the next line.
    REQUIRE(update.has_value() == c.read);
    if (!update) continue;
    // Neither moment being later than the other means that they are equal to the second. For the
    // logs that waited or did not hold, whose headers say 21:00:00 and 08:00:00, this shows that
    // the time read is the update's and not that of the run that wrote the log.
    CHECK_FALSE(IsLater(update->time, kUpdateTime));
    CHECK_FALSE(IsLater(kUpdateTime, update->time));
    // The same three values are expected from both forms of log, so an update survives being
    // passed on through several runs without change.
    CHECK(update->areaStart == 0xCE000000);
    CHECK(update->areaEnd == 0xD2000000);
    CHECK(update->newStart == 0xCC000000);
  }
}

// A clock set back below the update's run (a flat battery, say): the boot before it says nothing.
TEST_CASE("a clock that stands before the update's run: the run as ever") {
  // Now is 2001-01-01 00:05:00 and the boot five minutes earlier. Compared with the update alone,
  // that boot would look like "not started since", and the program would wait through each reboot
  // until the clock was set right. Because now itself is before the update, the order is not used.
  const Run run =
      RunOn(OverlapLayout(), EarlierLog(Earlier::Updated), {2001, 1, 1, 0, 5, 0}, RunTime{2001, 1, 1, 0, 0, 0});
  CHECK(run.code == 3010);
  CHECK(run.launches == 1);
  CHECK(Lines(run.log)[Lines(run.log).size() - 3] ==
        "TvkDmaMemoryCheckerUnattended: the run of 2026-12-25 20:30:05 UTC updated the area at CE000000 (end "
        "D2000000) to start at CC000000, and the PC's clock stands before that run or its last start");
}

TEST_CASE("a log that cannot be read that far is no earlier update: the run as ever") {
  const std::string updated = EarlierLog(Earlier::Updated);
  // Half of the log still has its header but has lost the verdict at its end, so it counts as no
  // update at all. The price is a new launch, which is what a run without an earlier log does too.
  const Run run = RunOn(OverlapLayout(), updated.substr(0, updated.size() / 2), kLaterTime, kBootBefore);
  CHECK(run.code == 3010);
  CHECK(run.launches == 1);
  // The boot time serves just to place a remembered update, so without one it is not asked for.
  CHECK_FALSE(run.bootTimeAsked);
}

TEST_CASE("the system's time in ticks since 1601, to the second") {
  struct Case {
    std::uint64_t ticks;
    RunTime time;
  };
  // A tick is 100 nanoseconds, so ten million make a second. The second value ends in 9999999, one
  // tick short of 20:30:01, and must still give 20:30:00; the last one is 5 ticks past its second
  // and loses them.
  const Case cases[] = {
      {0, {1601, 1, 1, 0, 0, 0}},
      {134427042009999999, {2026, 12, 25, 20, 30, 0}},  // rounded down
      {125963423990000000, {2000, 2, 29, 23, 59, 59}},  // a leap day of a year divisible by 400
      {157520160000000000, {2100, 3, 1, 0, 0, 0}},      // 2100 is no leap year
      {133801631990000005, {2024, 12, 31, 23, 59, 59}},
  };
  for (const Case& c : cases) {
    CAPTURE(c.ticks);
    const RunTime time = RunTimeOfTicks(c.ticks);
    StringOutput got;
    WriteRunTime(time, got);
    StringOutput expected;
    WriteRunTime(c.time, expected);
    // Comparing the written text checks all six fields at once, and a failure shows both times in
    // readable form.
    CHECK(got.str() == expected.str());
  }
}

TEST_CASE("a run's time as text, and moments compared") {
  // Each text has one thing wrong: no seconds, a T for the blank, month 13 or 0, 29 February in a
  // year that is no leap year, 31 April, hour 24, minute 60, second 60, and a blank at the end.
  // The day is thus checked against its own month and year, not just against 31.
  const char* const notTimes[] = {
      "2026-12-25 20:30",    "2026-12-25T20:30:05", "2026-13-25 20:30:05", "2026-00-25 20:30:05",
      "2026-02-29 00:00:00", "2026-04-31 00:00:00", "2026-12-25 24:00:00", "2026-12-25 23:60:00",
      "2026-12-25 23:59:60", "2026-12-25 20:30:05 ",
  };
  for (const char* text : notTimes) {
    CAPTURE(text);
    CHECK_FALSE(ParseRunTime(text).has_value());
  }
  // The counterpart to the refused 2026-02-29: 2024 is a leap year, so the same day is a real
  // date.
  const std::optional<RunTime> leapDay = ParseRunTime("2024-02-29 23:59:59");
  REQUIRE(leapDay.has_value());
  CHECK(leapDay->day == 29);
  CHECK(IsLater(RunTime{2026, 12, 25, 20, 30, 6}, kUpdateTime));
  // The later year has the smaller month, day and time, so this fails if the fields are not
  // compared from the year downwards.
  CHECK(IsLater(RunTime{2027, 1, 1, 0, 0, 0}, RunTime{2026, 12, 31, 23, 59, 59}));
  // Equal moments are not later than each other. The decision relies on this for a boot in the
  // very second of the update, which counts as before it.
  CHECK_FALSE(IsLater(kUpdateTime, kUpdateTime));
  CHECK_FALSE(IsLater(RunTime{2026, 12, 25, 20, 30, 4}, kUpdateTime));
}

TEST_CASE("the verdicts about an earlier update name its time, and only a whole time is read") {
  StatedVerdict waiting;
  waiting.verdict = Verdict::UpdateWaiting;
  // sizeof counts the terminating zero, so it is copied as well and updateTime can be read as a
  // string. The field must have room for the 19 characters and that zero.
  std::copy(kUpdateTimeText, kUpdateTimeText + sizeof kUpdateTimeText, waiting.updateTime);
  // The copy takes the time along, so the two differ in nothing but the verdict.
  StatedVerdict didNotHold = waiting;
  didNotHold.verdict = Verdict::UpdateDidNotHold;
  const std::pair<StatedVerdict, std::string> lines[] = {
      {waiting, "TvkDmaMemoryCheckerUnattended: exit code 3010: updated at 2026-12-25 20:30:05 UTC, waiting for a "
                "reboot"},
      {didNotHold, "TvkDmaMemoryCheckerUnattended: exit code 2: the update of 2026-12-25 20:30:05 UTC did not take "
                   "effect after a reboot"},
  };
  // A round trip: each verdict is written, compared with the exact line, and read back to the same
  // verdict and time. The writer ends the line with a line feed, while the parser is given the
  // line without it.
  for (const auto& verdictAndLine : lines) {
    const StatedVerdict& verdict = verdictAndLine.first;
    const std::string& line = verdictAndLine.second;
    CAPTURE(line);
    StringOutput out;
    WriteVerdictLine(verdict, out);
    CHECK(out.str() == line + "\n");
    const std::optional<StatedVerdict> read = ParseStatedVerdictLine(line);
    REQUIRE(read.has_value());
    CHECK(read->verdict == verdict.verdict);
    CHECK(std::string(read->updateTime) == kUpdateTimeText);
    CHECK(ParseVerdictLine(line) == verdict.verdict);
    // Neither state may pass for a known good one: after the update the PC may still be running
    // with the old area, or the new settings did not take hold.
    CHECK_FALSE(IsKnownSafe(verdict.verdict));
  }
  // Near misses: a time without seconds, no time, a missing last letter, each wording under the
  // other's code, and one blank too many. Code and words must fit together, since 3010 and 2 each
  // stand for other verdicts as well.
  const char* const notVerdicts[] = {
      "TvkDmaMemoryCheckerUnattended: exit code 3010: updated at 2026-12-25 20:30 UTC, waiting for a reboot",
      "TvkDmaMemoryCheckerUnattended: exit code 3010: updated at  UTC, waiting for a reboot",
      "TvkDmaMemoryCheckerUnattended: exit code 3010: updated at 2026-12-25 20:30:05 UTC, waiting for a reboo",
      "TvkDmaMemoryCheckerUnattended: exit code 2: updated at 2026-12-25 20:30:05 UTC, waiting for a reboot",
      "TvkDmaMemoryCheckerUnattended: exit code 3010: the update of 2026-12-25 20:30:05 UTC did not take effect "
      "after a reboot",
      "TvkDmaMemoryCheckerUnattended: exit code 2: the update of 2026-12-25 20:30:05 UTC  did not take effect after "
      "a reboot",
  };
  for (const char* line : notVerdicts) {
    CAPTURE(line);
    CHECK_FALSE(ParseStatedVerdictLine(line).has_value());
  }
}

// Both need attention: a reboot that has not happened, or a tool that does not work there.
TEST_CASE("the summary: the verdicts about an earlier update, each its own row with the update's time") {
  struct Log {
    const char* name;
    std::string text;
  };
  // Given in the order 0, 3010, 2, while the summary expected below starts with 2 and ends with 0.
  // So the rows must be sorted and not just written as they came.
  const Log logs[] = {
      {"done.log", RunOn(UpdatedLayout(), "", kLaterTime, kBootAfter).log},
      {"waiting.log", EarlierLog(Earlier::Waiting)},
      {"stuck.log", EarlierLog(Earlier::DidNotHold)},
  };
  std::vector<LogRecord> records;
  for (const Log& log : logs) {
    // Read with CR LF line ends, so that a carriage return left at the end of a verdict or machine
    // name would show up in the table.
    std::optional<LogRecord> record = ReadLogRecord(WithCrLf(log.text));
    REQUIRE(record.has_value());
    // The log's text does not hold its file name, so the name is added to the record after
    // reading.
    SetFileName(*record, log.name);
    records.push_back(*record);
  }
  // The time column is that of the run that wrote the log, for example 21:00:00 for the waiting
  // one, while the update's 20:30:05 stands inside the verdict. The waiting verdict holds a comma
  // and is therefore put in quotes, or it would split into two columns.
  CHECK(SortedSummary(records) ==
        "machine,code,verdict,time of the run (UTC),log file\n"
        "FRONTDESK,2,the update of 2026-12-25 20:30:05 UTC did not take effect after a reboot,2026-12-26 08:00:00,"
        "stuck.log\n"
        "FRONTDESK,3010,\"updated at 2026-12-25 20:30:05 UTC, waiting for a reboot\",2026-12-25 21:00:00,"
        "waiting.log\n"
        "FRONTDESK,0,nothing to do,2026-12-27 09:00:00,done.log\n");
}

}  // namespace
}  // namespace tvkdma::testing

/*
 * Drives the whole unattended program through RunUnattended, with the system, the console, the log
 * and standard error replaced by fakes. A test sets up a Machine, runs it with command line
 * arguments and compares the exit code, the exact text on each output and the list of system
 * calls. The platform and the unattended system record into one list, so the order between them
 * can be checked as well. For the checker's part of the text, the expected value comes from
 * running the checker itself on the same layout, so a change of its wording needs no change here.
 * The later tests use /summary, which reads logs from a fake folder and writes CSV.
 */
#include <doctest/doctest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "checker/checker_run.h"
#include "fake_platform.h"
#include "string_text_io.h"
#include "unattended/run/unattended_run.h"
#include "unattended/unattended_wording.h"
#include "unattended_test_support.h"

namespace tvkdma::testing {
namespace {

// The version is the one that Machine::Run passes in; the time and the machine name are what the
// fake system reports. The tests of a cut log depend on its length of 81 characters.
constexpr char kHeader[] = "TvkDmaMemoryCheckerUnattended 1.2.3: run of 2026-12-25 20:30:05 UTC on FRONTDESK\n";
constexpr char kUpdatedVerdict[] =
    "TvkDmaMemoryCheckerUnattended: exit code 3010: updated: hwcontrol.exe was run with the new settings: reboot "
    "the PC and run this program again to confirm\n";
// After an update, the tool's command that sets the area before it back: 64 MB ending at 3360 MB.
constexpr char kUndo[] =
    "TvkDmaMemoryCheckerUnattended: to set the area back as it was before the last update: hwcontrol.exe modify "
    "tvkdma dmasize=64d  ramsize=3360d -quiet\n";
constexpr char kUsage6[] = "TvkDmaMemoryCheckerUnattended: exit code 6: arguments not understood\n";
// The same verdict ends a run whether the log was refused before it was opened or failed at its
// header; the line before it tells the two apart.
constexpr char kVerdict8[] =
    "TvkDmaMemoryCheckerUnattended: exit code 8: the log cannot be written or is not a log of this program: "
    "nothing ran\n";

// One fake computer with its outputs. The order of the members matters: system is built from
// output and platform.calls, so both must be declared, and thereby constructed, before it.
struct Machine {
  FakeSystem platform;
  ConsoleAndLog output;
  StringOutput errors;
  FakeUnattendedSystem system{output, platform.calls};

  // The arguments leave out the program's name, so an empty list is a start without options. What
  // the run did is read afterwards from the members.
  int Run(std::vector<std::wstring> arguments) {
    FakePlatform fake(platform, output);
    // A named object, so that what get() hands out still exists while RunUnattended works with it.
    const WideArguments wide(std::move(arguments));
    return RunUnattended(wide.get(), "1.2.3", system.Parts(), fake, output, errors);
  }
};

// What the checker itself writes for these options and an empty input.
std::string CheckerOutput(FakeSystem platform, std::vector<std::wstring> options) {
  // The platform came in by value: this second run records its calls in the copy, and the
  // machine's own list can still be compared afterwards. The input is empty, so a question of the
  // checker meets the end of input and no answer.
  StringInput in("");
  StringOutput out;
  FakePlatform fake(platform, out);
  const WideArguments wide(std::move(options));
  RunChecker(wide.get(), in, out, fake);
  return out.str();
}

TEST_CASE("a run: the header, the checker's whole output for the options, the verdict; the same in the log") {
  Machine machine;
  machine.platform.layout = OverlapLayout();
  // Without arguments the run acts as if both update options had been given, which is why the
  // expected report below is made with them.
  const int code = machine.Run({});
  CHECK(code == 3010);
  // The verdict has to be the last line, after the undo command: the summary takes text after a
  // verdict as a sign that the log was altered.
  const std::string expected =
      kHeader + CheckerOutput(machine.platform, {L"-AutoUpdate", L"-AutoUpdateOnlyIfOverlap"}) + kUndo +
      kUpdatedVerdict;
  CHECK(machine.output.console == expected);
  CHECK(machine.output.log == expected);
  CHECK(machine.errors.str().empty());
  // The log first, then the program's folder; the version and the registry before WMI, each
  // read once; the time limit holds the WMI probes alone; the system hears of the update
  // before the tool starts.
  CHECK(machine.platform.calls == std::vector<std::string>{
                                      "OpenLog default", "EnterProgramFolder", "QueryOsMajorVersion",
                                      "ReadDriverParameter AreaStart", "ReadDriverParameter AreaSize",
                                      "ArmWmiTimeLimit 10", "QueryPciSpaceStart", "QueryInstalledMemory",
                                      "DisarmWmiTimeLimit", "UpdateBeginning", "LaunchReconfiguration", "FinishLog"});
}

// The time limit is armed with what a WMI that never answers would leave: the 5 or 11 that the
// version and the driver's values, read first, give; 10 otherwise.
TEST_CASE("the time limit's verdict comes from the values read before WMI") {
  struct Case {
    const char* name;
    // An empty ProbeResult stands for a value that could not be read, as with the driver's
    // parameters when it is not installed.
    ProbeResult<std::uint32_t> version;
    ProbeResult<std::uint32_t> start;
    ProbeResult<std::uint32_t> size;
    const char* armed;
  };
  // An area at 0xCE000000 starts at 3296 MB, and 64u << 20 bytes are 64 MB, so it ends at 3360 MB.
  // On version 5 with such an area the values settle nothing and 10 remains. A missing driver or a
  // size of 0 gives 5 before WMI is asked, and version 6 gives 11 although the same area is there.
  const Case cases[] = {
      {"an overlap on XP", ReadValue(5u), ReadValue(0xCE000000u), ReadValue(64u << 20), "ArmWmiTimeLimit 10"},
      {"not installed", ReadValue(5u), {}, {}, "ArmWmiTimeLimit 5"},
      {"no reserved memory", ReadValue(5u), ReadValue(0xCE000000u), ReadValue(0u), "ArmWmiTimeLimit 5"},
      {"Windows 7", ReadValue(6u), ReadValue(0xCE000000u), ReadValue(64u << 20), "ArmWmiTimeLimit 11"},
  };
  for (const Case& c : cases) {
    CAPTURE(c.name);
    Machine machine;
    machine.platform.layout = OverlapLayout();
    // Just these values change; the rest of the layout stays the overlapping one, so a difference
    // in the armed code can come from them alone.
    machine.platform.layout.osMajorVersion = c.version;
    machine.platform.layout.dmaAreaStart = c.start;
    machine.platform.layout.dmaAreaSize = c.size;
    machine.Run({});
    const std::vector<std::string>& calls = machine.platform.calls;
    REQUIRE(calls.size() > 5);
    // The log and the program's folder hold places 0 and 1. Two calls stand between the version
    // and the arming in each row, also in the one without a driver, so the arming is found at
    // place 5 throughout.
    CHECK(calls[2] == "QueryOsMajorVersion");
    CHECK(calls[5] == c.armed);
    CHECK(calls[6] == "QueryPciSpaceStart");
    // Each value is read from the system once; the report shows what was read.
    CHECK(std::count(calls.begin(), calls.end(), "QueryOsMajorVersion") == 1);
    CHECK(machine.output.log.find(CheckerOutput(machine.platform, {L"-AutoUpdate", L"-AutoUpdateOnlyIfOverlap"})) !=
          std::string::npos);
  }
}

// The question that the options leave open is answered no, and the run's own input is never
// read: a y that waits there changes nothing.
TEST_CASE("the options as given, the question answered no") {
  struct Case {
    std::vector<std::wstring> arguments;
    std::vector<std::wstring> checkerOptions;
    int code;
  };
  // With -AutoUpdateOnlyIfOverlap alone the checker has to ask, the no leaves the risky layout as
  // it is, and the code is 3. With -AutoUpdate there is no question and the update gives 3010.
  // /log and its path belong to the unattended program and do not reach the checker's options.
  const Case cases[] = {
      {{L"-AutoUpdateOnlyIfOverlap"}, {L"-AutoUpdateOnlyIfOverlap"}, 3},
      {{L"-AutoUpdate"}, {L"-AutoUpdate"}, 3010},
      {{L"/log", L"x.log", L"-AutoUpdate", L"-AutoUpdateOnlyIfOverlap"}, {L"-AutoUpdate", L"-AutoUpdateOnlyIfOverlap"},
       3010},
  };
  for (const Case& c : cases) {
    CAPTURE(c.code);
    Machine machine;
    machine.platform.layout = OverlapLayout();
    CHECK(machine.Run(c.arguments) == c.code);
    const std::string checker = CheckerOutput(machine.platform, c.checkerOptions);
    // sizeof counts the closing zero, so sizeof kHeader - 1 is where the report begins. The
    // comparison covers the report's length and no more, because the lines that follow it differ
    // from row to row.
    CHECK(machine.output.log.substr(sizeof kHeader - 1, checker.size()) == checker);
  }
}

TEST_CASE("arguments not understood, and /?: the usage text, and nothing runs") {
  struct Case {
    std::vector<std::wstring> arguments;
    int code;
    std::string console;
  };
  // Option names must match in case, so -autoupdate is not understood, and neither is /log without
  // a path. /? is a valid request: it ends with 0 and has no verdict line after the usage text.
  const Case cases[] = {
      {{L"-autoupdate"}, 6, std::string(unattended_wording::kUsage) + kUsage6},
      {{L"/log"}, 6, std::string(unattended_wording::kUsage) + kUsage6},
      {{L"/?"}, 0, unattended_wording::kUsage},
  };
  for (const Case& c : cases) {
    Machine machine;
    // A layout that would lead to an update, so that a run which went on by mistake would show in
    // the calls.
    machine.platform.layout = OverlapLayout();
    CHECK(machine.Run(c.arguments) == c.code);
    CHECK(machine.output.console == c.console);
    // Not even the log is opened: the arguments are judged before anything touches the system, and
    // an earlier log survives a mistyped command.
    CHECK(machine.platform.calls.empty());
    CHECK(machine.errors.str().empty());
  }
}

TEST_CASE("a log that is refused: why, the verdict 8, and nothing runs") {
  Machine machine;
  machine.platform.layout = OverlapLayout();
  // The fake refuses when the log is opened, as for an existing file that is not a log.
  machine.system.refusal = LogRefusal::ForeignFile;
  CHECK(machine.Run({L"/log", L"C:\\boot.ini"}) == 8);
  // The console gets no header here, unlike in the next test: a run that never had a log starts
  // with the reason.
  CHECK(machine.output.console ==
        std::string("TvkDmaMemoryCheckerUnattended: the log \"C:\\boot.ini\" exists and is not a log of this "
                    "program\n") +
            kVerdict8);
  CHECK(machine.output.log.empty());
  // The attempt to open is the sole call. Neither FinishLog nor AbandonLog follows, as there is no
  // open log to close.
  CHECK(machine.platform.calls == std::vector<std::string>{"OpenLog C:\\boot.ini"});
}

TEST_CASE("a log whose header cannot be written is left empty, with 8, and nothing runs") {
  Machine machine;
  machine.platform.layout = OverlapLayout();
  // Room for 20 characters ends inside the program's name, which alone has 29, so the very first
  // line fails.
  machine.output.failLogAfter = 20;
  CHECK(machine.Run({}) == 8);
  CHECK(machine.output.console ==
        kHeader + std::string("TvkDmaMemoryCheckerUnattended: the log \"C:\\Temp\\TvkDmaMemoryChecker.log\" cannot be "
                              "written\n") +
            kVerdict8);
  // AbandonLog takes the place of FinishLog and the 20 characters are gone. Left behind, they
  // would be a cut header, which a later run would refuse to replace as a foreign file.
  CHECK(machine.output.log.empty());
  CHECK(machine.platform.calls == std::vector<std::string>{"OpenLog default", "AbandonLog"});
}

// The exit code tells what happened to the machine; the console says that the log is cut.
TEST_CASE("a log that fills up during the run") {
  Machine machine;
  machine.platform.layout = OverlapLayout();
  // The header takes 81 of the 200 characters, so it is written whole and the failure comes when
  // the run is already under way. From there the run goes on to the update instead of stopping
  // halfway.
  machine.output.failLogAfter = 200;
  CHECK(machine.Run({}) == 3010);
  const std::string whole =
      kHeader + CheckerOutput(machine.platform, {L"-AutoUpdate", L"-AutoUpdateOnlyIfOverlap"}) + kUndo +
      kUpdatedVerdict;
  // The remark follows the verdict and reaches the console alone, since the log takes nothing
  // more.
  CHECK(machine.output.console == whole + unattended_wording::kLogIncomplete);
  CHECK(machine.output.log == whole.substr(0, 200));
}

TEST_CASE("a program folder that cannot be entered: 7, and nothing runs") {
  Machine machine;
  machine.platform.layout = OverlapLayout();
  // The folder is entered after the log is open and before any probe, so this failure can still be
  // logged but nothing about the machine has been asked.
  machine.system.programFolderEntered = false;
  CHECK(machine.Run({}) == 7);
  const std::string expected =
      std::string(kHeader) + unattended_wording::kFolderNotEntered +
      "TvkDmaMemoryCheckerUnattended: exit code 7: the run ended abnormally before any update\n";
  CHECK(machine.output.console == expected);
  CHECK(machine.output.log == expected);
  // The log is finished in the normal way: it holds a header and a verdict, and the summary can
  // read it as a complete one.
  CHECK(machine.platform.calls == std::vector<std::string>{"OpenLog default", "EnterProgramFolder", "FinishLog"});
}

// Stops before the machine name, so each row adds its own name and line end.
const std::string kLogOf = "TvkDmaMemoryCheckerUnattended 1.0.0: run of 2026-12-25 20:30:00 UTC on ";

TEST_CASE("the summary of a folder: a row for every log and every file that may be one") {
  // A row gives what the folder holds and what the summary must make of it. The code is 0 when
  // each log is of a safe machine, and 1 when a row needs attention or no log was found.
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::pair<std::string, FileAccess>> unreadable;
    std::vector<std::string> skippedFolders;
    int code;
    std::string csv;
    const char* errors;
  };
  const std::string kVerdict0 = "TvkDmaMemoryCheckerUnattended: exit code 0: nothing to do\r\n";
  const std::string kVerdict3 = "TvkDmaMemoryCheckerUnattended: exit code 3: a risky layout is left as it is\r\n";
  // Rows that need attention come first, then the safe ones, each group by machine name. Files
  // whose machine is unknown have an empty name and so lead their group, ordered by file name with
  // capitals first: RISKYPC.log before beta.log. Empty and unreadable files count as logs read,
  // which makes 7 + 2 = 9 in the long row. A skipped folder counts among the other files:
  // notes.txt and site\old make 2.
  const Case cases[] = {
      {"a machine to mend, one to reboot, one safe, and files that are no logs",
       {{"b.log", kLogOf + "B\r\n" + kVerdict0},
        {"notes.txt", "notes\r\n"},
        {"a.log", kLogOf + "A\r\nTvkDmaMemoryCheckerUnattended: exit code 2: the update failed\r\n"},
        {"c.log", kLogOf + "C\r\nTrevok TvkDma"}},
       {},
       {},
       1,
       "machine,code,verdict,time of the run (UTC),log file\n"
       "A,2,the update failed,2026-12-25 20:30:00,a.log\n"
       "C,,incomplete log,2026-12-25 20:30:00,c.log\n"
       "B,0,nothing to do,2026-12-25 20:30:00,b.log\n",
       "TvkDmaMemoryCheckerUnattended: 3 logs read, 1 other files skipped\n"},
      {"safe machines only",
       {{"x.log", kLogOf + "X\r\nTvkDmaMemoryCheckerUnattended: exit code 4: memory is wasted and left as it is\r\n"}},
       {},
       {"site\\old"},
       0,
       "machine,code,verdict,time of the run (UTC),log file\n"
       "X,4,memory is wasted and left as it is,2026-12-25 20:30:00,x.log\n",
       "TvkDmaMemoryCheckerUnattended: 1 logs read, 1 other files skipped\n"},
      {"no file may hide a machine: each gets a row that needs attention",
       {{"safe.log", kLogOf + "SAFE\r\n" + kVerdict0},
        {"empty.log", ""},
        {"beta.log", "TvkDmaMemoryCheckerUnattended 1.1.0-beta: run of 2026-12-25 20:30:00 UTC on BETA\r\n" + kVerdict0},
        {"forged.log", kLogOf + "RISKYPC\r\n" + kVerdict3 + kVerdict0},
        {"site\\tail.log", kLogOf + "TAIL\r\n" + kVerdict0 + "Trevok TvkDma memory checker.\r\n"},
        {"=1+1.log", kLogOf + "=1+1\r\n" + kVerdict3},
        {"bom.log", "\xEF\xBB\xBF" + kLogOf + "BOM\n" + kVerdict3 + "\n"}},
       {{"RISKYPC.log", FileAccess::HeldOpen}, {"locked.log", FileAccess::AccessDenied}},
       {},
       1,
       "machine,code,verdict,time of the run (UTC),log file\n"
       ",,unreadable: held open by another program,,RISKYPC.log\n"
       ",,not a log of a known form: its first line is no header line of this program,,beta.log\n"
       ",,empty log,,empty.log\n"
       ",,unreadable: access denied,,locked.log\n"
       "\"'=1+1\",3,a risky layout is left as it is,2026-12-25 20:30:00,\"'=1+1.log\"\n"
       "BOM,3,a risky layout is left as it is,2026-12-25 20:30:00,bom.log\n"
       "RISKYPC,,incomplete or altered: more than one verdict line,2026-12-25 20:30:00,forged.log\n"
       "TAIL,,incomplete or altered: text after the verdict line,2026-12-25 20:30:00,site\\tail.log\n"
       "SAFE,0,nothing to do,2026-12-25 20:30:00,safe.log\n",
       "TvkDmaMemoryCheckerUnattended: 9 logs read, 0 other files skipped\n"},
      // A mistyped share, or one that holds no log, must not read as a healthy fleet.
      {"no log at all", {}, {}, {}, 1, "machine,code,verdict,time of the run (UTC),log file\n",
       "TvkDmaMemoryCheckerUnattended: 0 logs read, 0 other files skipped\n"
       "TvkDmaMemoryCheckerUnattended: no log found\n"},
      {"files that are no logs only", {{"notes.txt", "notes\r\n"}}, {}, {"site\\old"}, 1,
       "machine,code,verdict,time of the run (UTC),log file\n",
       "TvkDmaMemoryCheckerUnattended: 0 logs read, 2 other files skipped\n"
       "TvkDmaMemoryCheckerUnattended: no log found\n"},
  };
  for (const Case& c : cases) {
    CAPTURE(c.name);
    Machine machine;
    machine.system.folderFiles = c.files;
    machine.system.unreadableFiles = c.unreadable;
    machine.system.skippedFolders = c.skippedFolders;
    CHECK(machine.Run({L"/summary", L"\\\\server\\IT logs"}) == c.code);
    // The CSV and the counts go to different outputs, so a redirected standard output holds the
    // table and nothing else.
    CHECK(machine.output.console == c.csv);
    CHECK(machine.errors.str() == c.errors);
    // A summary opens no log of its own and probes nothing on the machine it runs on.
    CHECK(machine.platform.calls == std::vector<std::string>{"VisitFolder \\\\server\\IT logs"});
  }
}

// The headers' names are read in the system's code page: here one of double bytes.
TEST_CASE("the summary reads double-byte names in the system's code page") {
  Machine machine;
  // 0x95 lies in this range, so the 0x5C after it is the second half of a letter. Taken by itself
  // that byte is a backslash, which no computer name may hold, and the row would need attention
  // instead of giving 0.
  machine.system.leadBytes = [](unsigned char byte) { return byte >= 0x81 && byte <= 0x9F; };
  machine.system.folderFiles = {
      {"jp.log", kLogOf + "\x95\x5C\x95\x5C\r\nTvkDmaMemoryCheckerUnattended: exit code 0: nothing to do\r\n"}};
  CHECK(machine.Run({L"/summary", L"C:\\logs"}) == 0);
  CHECK(machine.output.console ==
        "machine,code,verdict,time of the run (UTC),log file\n\x95\x5C\x95\x5C,0,nothing to do,2026-12-25 20:30:00,jp.log\n");
}

// The record array grows past its first allocation of 64, and every log keeps its row.
TEST_CASE("the summary of 200 logs") {
  Machine machine;
  std::string expected;
  // The numbers have a fixed width, so PC000 to PC199 sort as they are added and the expected rows
  // can be built in the same pass.
  for (int i = 0; i < 200; ++i) {
    char name[8];
    std::snprintf(name, sizeof name, "PC%03d", i);
    machine.system.folderFiles.emplace_back(std::string(name) + ".log",
                                            kLogOf + name + "\r\nTvkDmaMemoryCheckerUnattended: exit code 0: "
                                                            "nothing to do\r\n");
    expected += std::string(name) + ",0,nothing to do,2026-12-25 20:30:00," + name + ".log\n";
  }
  CHECK(machine.Run({L"/summary", L"C:\\logs"}) == 0);
  CHECK(machine.output.console == "machine,code,verdict,time of the run (UTC),log file\n" + expected);
  CHECK(machine.errors.str() == "TvkDmaMemoryCheckerUnattended: 200 logs read, 0 other files skipped\n");
}

// A CSV cut by a full disk must not pass for the whole fleet: its own code, and a line that
// says so, whether the rows cut off were safe or not.
TEST_CASE("a summary whose standard output fails: 2, and why on standard error") {
  // The title line has 52 characters and each row 44, 140 in all. The rooms thus fail at the first
  // character, inside the title, inside the first row (53 to 96) and inside the second.
  const std::size_t rooms[] = {0, 10, 80, 120};
  for (std::size_t room : rooms) {
    CAPTURE(room);
    Machine machine;
    machine.system.folderFiles = {{"a.log", kLogOf + "A\r\nTvkDmaMemoryCheckerUnattended: exit code 0: nothing to do\r\n"},
                                  {"b.log", kLogOf + "B\r\nTvkDmaMemoryCheckerUnattended: exit code 0: nothing to do\r\n"}};
    machine.system.csv.room = room;
    // Both logs are safe and would give 0, so the 2 can come from the failed write alone. It
    // replaces the usual count of logs on standard error as well.
    CHECK(machine.Run({L"/summary", L"C:\\logs"}) == 2);
    CHECK(machine.errors.str() ==
          "TvkDmaMemoryCheckerUnattended: the summary is incomplete: a write to standard output failed\n");
  }
}

TEST_CASE("a folder that cannot be read: 8, and why on standard error") {
  Machine machine;
  // Unlike a folder without logs, which still gets its title line and code 1, one that cannot be
  // listed writes no CSV at all.
  machine.system.folderReadable = false;
  CHECK(machine.Run({L"/summary", L"\\\\server\\gone"}) == 8);
  CHECK(machine.output.console.empty());
  CHECK(machine.errors.str() == "TvkDmaMemoryCheckerUnattended: the folder \"\\\\server\\gone\" cannot be read\n");
}

}  // namespace
}  // namespace tvkdma::testing

/*
 * Pins the rules that decide whether a run may write its log at a given path, and the words used
 * when it may not. The functions under test work on strings and small structs, so no file is
 * opened here: a path is judged by its form, an existing file by a few facts and its first bytes.
 * The header line ties them together, since what the writer produces must be what the parser
 * accepts, and a file with content may be replaced when it begins with such a header.
 */
#include <doctest/doctest.h>

#include <optional>
#include <string>

#include "string_text_io.h"
#include "unattended/log/log_header.h"
#include "unattended/log/log_target.h"
#include "unattended_test_support.h"

namespace tvkdma {
namespace {

using testing::Narrow;
using testing::StringOutput;

// Writer and parser are tested against each other: a change to the header's form has to be made in
// both, or a run would no longer know its own logs. The time shows the padding: month 1, day 5 and
// 7:3:9 come out as 01-05 07:03:09.
TEST_CASE("the header line") {
  StringOutput out;
  WriteHeaderLine("1.0.0", RunTime{2026, 1, 5, 7, 3, 9}, "FRONT-DESK", out);
  CHECK(out.str() == "TvkDmaMemoryCheckerUnattended 1.0.0: run of 2026-01-05 07:03:09 UTC on FRONT-DESK\n");
  std::string line = out.str();
  // The parser takes a line without its end, so the line feed that the writer adds comes off
  // first.
  line.pop_back();
  const std::optional<HeaderFields> fields = ParseHeaderLine(line);
  REQUIRE(fields.has_value());
  CHECK(fields->time == "2026-01-05 07:03:09");
  CHECK(fields->machine == "FRONT-DESK");
}

// The first line of a file decides whether a run may replace it: a header of this program, of
// any version, on any machine, and nothing else.
TEST_CASE("whose first line is a header of this program") {
  struct Case {
    const char* text;
    const char* machine;  // null: not a header
  };
  const Case cases[] = {
      {"TvkDmaMemoryCheckerUnattended 1.0.0: run of 2026-12-25 20:30:00 UTC on PC1\r\nrest", "PC1"},
      {"TvkDmaMemoryCheckerUnattended 1.0.0: run of 2026-12-25 20:30:00 UTC on PC1\n", "PC1"},
      {"TvkDmaMemoryCheckerUnattended 12.3.45.6: run of 1999-01-01 00:00:00 UTC on R&D, LAB 2\r\n", "R&D, LAB 2"},
      {"TvkDmaMemoryCheckerUnattended 2: run of 2026-12-25 20:30:00 UTC on X\r\n", "X"},
      // A cut header, or one without its line end: a disk that filled up inside it.
      {"TvkDmaMemoryCheckerUnattended 1.0.0: run of 2026-12-25 20:30:00 UTC on PC1", nullptr},
      {"TvkDmaMemoryCheckerUnattended 1.0.0: run of 2026-12-25 20:30:00 UTC on \r\n", nullptr},
      {"TvkDmaMemoryCheckerUnattended 1.0.0: run of 2026-12-25 20:30 UTC on PC1\r\n", nullptr},
      {"TvkDmaMemoryCheckerUnattended 1.0.0: run of 2026-12-25T20:30:00 UTC on PC1\r\n", nullptr},
      {"TvkDmaMemoryCheckerUnattended 1.0.0: run of 2026-12-25 20:30:00 GMT on PC1\r\n", nullptr},
      {"TvkDmaMemoryCheckerUnattended 1.0.: run of 2026-12-25 20:30:00 UTC on PC1\r\n", nullptr},
      {"TvkDmaMemoryCheckerUnattended 1..0: run of 2026-12-25 20:30:00 UTC on PC1\r\n", nullptr},
      {"TvkDmaMemoryCheckerUnattended : run of 2026-12-25 20:30:00 UTC on PC1\r\n", nullptr},
      {"TvkDmaMemoryCheckerUnattended v1: run of 2026-12-25 20:30:00 UTC on PC1\r\n", nullptr},
      {"TvkDmaMemoryCheckerUnattended 1.0.0: run of 2026-12-25 20:30:00 UTC on PC\r1\r\n", nullptr},
      // A byte order mark, a quote or a blank before it; another program's text.
      {"\xEF\xBB\xBFTvkDmaMemoryCheckerUnattended 1.0.0: run of 2026-12-25 20:30:00 UTC on PC1\r\n", nullptr},
      {"\"TvkDmaMemoryCheckerUnattended 1.0.0: run of 2026-12-25 20:30:00 UTC on PC1\"\r\n", nullptr},
      {" TvkDmaMemoryCheckerUnattended 1.0.0: run of 2026-12-25 20:30:00 UTC on PC1\r\n", nullptr},
      {"tvkdmamemorycheckerunattended 1.0.0: run of 2026-12-25 20:30:00 UTC on PC1\r\n", nullptr},
      // The retired script's logs began with its mark or verdict, or with the checker's text.
      {"TvkDmaMemoryCheckerUnattended: exit code 0: nothing to do\r\n", nullptr},
      {"TvkDmaMemoryCheckerUnattended: the log can be written\r\n", nullptr},
      {"Trevok TvkDma memory checker.\r\n", nullptr},
      {"MZ\x90\0\3\0\0\0\4\0", nullptr},
      {"\r\n", nullptr},
  };
  for (const Case& c : cases) {
    CAPTURE(c.text);
    // FirstLine gives nothing for a text without a line end, which is why the row that stops right
    // after PC1 is no header although the parser accepts those words as a line. The text is a C
    // string, so the row that begins with MZ ends at its first zero byte.
    const std::optional<std::string_view> first = FirstLine(c.text);
    const std::optional<HeaderFields> fields = first ? ParseHeaderLine(*first) : std::nullopt;
    REQUIRE(fields.has_value() == (c.machine != nullptr));
    if (fields) CHECK(fields->machine == c.machine);
  }
}

TEST_CASE("paths that name a device or a stream by their form") {
  struct Case {
    const wchar_t* path;
    bool refused;
  };
  const Case cases[] = {
      {L"C:\\logs\\x.log", false},
      {L"x.log", false},
      {L"..\\x.log", false},
      {L"C:x.log", false},
      {L"\\\\server\\IT logs\\x.log", false},
      {L"//server/share/x.log", false},
      {L"C:\\R&D (100%)!\\x;1.log", false},
      {L"\\x.log", false},
      {L"\\\\.\\C:\\logs\\x.log", true},
      {L"\\\\.\\NUL", true},
      {L"\\\\?\\C:\\logs\\x.log", true},
      {L"\\\\?\\UNC\\server\\share\\x.log", true},
      {L"//./COM1", true},
      {L"\\/?/C:/x.log", true},
      {L"\\?\?\\C:\\x.log", true},
      {L"/?\?/C:/x.log", true},
      {L"x.log::$DATA", true},
      {L"C:\\checker\\TvkDmaMemoryChecker.exe::$DATA", true},
      {L"C:\\logs\\x.log:stream", true},
      {L"\\\\server\\share\\x.log:s", true},
      {L"C::x.log", true},
      {L"", false},
      {L"\\", false},
      {L"\\\\", false},
      {L"\\\\.", false},
  };
  for (const Case& c : cases) {
    CAPTURE(Narrow(c.path));
    CHECK(NamesDeviceOrStream(c.path) == c.refused);
  }
}

// An array and not a pointer, so sizeof counts the closing zero too: sizeof kHeader - 1 is the
// size of a file that holds this header and nothing more.
constexpr char kHeader[] = "TvkDmaMemoryCheckerUnattended 1.0.0: run of 2026-12-25 20:30:00 UTC on PC1\r\n";

TEST_CASE("which existing file may be replaced by a log") {
  struct Case {
    const char* name;
    // Its values in order: whether it is a plain file on a disk, whether the run needs it, its
    // size, and the text it begins with.
    ExistingFile file;
    LogRefusal expected;
  };
  // The two flags outweigh the content: a device is refused even when it reads like a log, and a
  // needed file even when it is empty, though an empty file is otherwise free to take. A file with
  // content must then begin with a whole header line.
  const Case cases[] = {
      {"an empty file", {true, false, 0, ""}, LogRefusal::None},
      {"an earlier log", {true, false, 500, kHeader}, LogRefusal::None},
      {"an earlier log cut after its header", {true, false, sizeof kHeader - 1, kHeader}, LogRefusal::None},
      {"a device", {false, false, 0, ""}, LogRefusal::NotAPlainFile},
      {"a device that reads like a log", {false, false, 500, kHeader}, LogRefusal::NotAPlainFile},
      {"a file the run needs, empty", {true, true, 0, ""}, LogRefusal::NeededFile},
      {"a file the run needs, holding a header", {true, true, 500, kHeader}, LogRefusal::NeededFile},
      {"a program", {true, false, 30000, "MZ\x90"}, LogRefusal::ForeignFile},
      {"a document", {true, false, 14, "[boot loader]\r\n"}, LogRefusal::ForeignFile},
      {"a blank line", {true, false, 2, "\r\n"}, LogRefusal::ForeignFile},
      {"a cut header", {true, false, 40, "TvkDmaMemoryCheckerUnattended 1.0.0: run"}, LogRefusal::ForeignFile},
      {"a log of the retired script", {true, false, 60, "TvkDmaMemoryCheckerUnattended: exit code 0: nothing to do\r\n"},
       LogRefusal::ForeignFile},
  };
  for (const Case& c : cases) {
    CAPTURE(c.name);
    CHECK(JudgeExistingFile(c.file) == c.expected);
  }
}

// The path stands between quotes exactly as given, its blank and ampersand unescaped. NoLogPath
// has no path to name and leaves it out, and None writes nothing at all.
TEST_CASE("the line that says why a log is refused") {
  struct Case {
    LogRefusal refusal;
    const char* line;
  };
  const Case cases[] = {
      {LogRefusal::NoLogPath, "TvkDmaMemoryCheckerUnattended: no log: neither TEMP nor SystemRoot is set\n"},
      {LogRefusal::Folder, "TvkDmaMemoryCheckerUnattended: the log \"C:\\R&D logs\" is a folder\n"},
      {LogRefusal::NotAPlainFile,
       "TvkDmaMemoryCheckerUnattended: the log \"C:\\R&D logs\" is not a plain file on a disk\n"},
      {LogRefusal::CannotOpen, "TvkDmaMemoryCheckerUnattended: the log \"C:\\R&D logs\" cannot be opened for writing\n"},
      {LogRefusal::NeededFile,
       "TvkDmaMemoryCheckerUnattended: the log \"C:\\R&D logs\" is a file that this program needs\n"},
      {LogRefusal::ForeignFile,
       "TvkDmaMemoryCheckerUnattended: the log \"C:\\R&D logs\" exists and is not a log of this program\n"},
      {LogRefusal::CannotWrite, "TvkDmaMemoryCheckerUnattended: the log \"C:\\R&D logs\" cannot be written\n"},
      {LogRefusal::None, ""},
  };
  for (const Case& c : cases) {
    // A new output for each row: a shared one would still hold the lines of the rows before it.
    StringOutput out;
    WriteRefusalLine(c.refusal, "C:\\R&D logs", out);
    CHECK(out.str() == c.line);
  }
}

}  // namespace
}  // namespace tvkdma

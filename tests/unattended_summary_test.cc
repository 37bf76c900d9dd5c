#include <doctest/doctest.h>

#include <optional>
#include <string>
#include <vector>

#include "string_text_io.h"
#include "unattended/summary/fleet_summary.h"

namespace tvkdma {
namespace {

using testing::StringOutput;

const std::string kHeader = "TvkDmaMemoryCheckerUnattended 1.0.0: run of 2026-12-25 20:30:00 UTC on PC1\r\n";
const std::string kReport = "Trevok TvkDma memory checker.\r\n-----------------------------\r\n\r\n";

TEST_CASE("a log read into its record") {
  struct Case {
    const char* name;
    std::string text;
    bool isLog;
    std::optional<Verdict> verdict;
  };
  const std::string kVerdict0 = "TvkDmaMemoryCheckerUnattended: exit code 0: nothing to do";
  const std::string kVerdict10 = "TvkDmaMemoryCheckerUnattended: exit code 10: not judged: WMI did not answer";
  const Case cases[] = {
      {"a whole log", kHeader + kReport + kVerdict0 + "\r\n", true, Verdict::NothingToDo},
      {"a log with LF line ends", "TvkDmaMemoryCheckerUnattended 1.0.0: run of 2026-12-25 20:30:00 UTC on PC1\n" +
                                       kVerdict10 + "\n",
       true, Verdict::WmiDidNotAnswer},
      {"the header and the verdict alone", kHeader + kVerdict10 + "\r\n", true, Verdict::WmiDidNotAnswer},
      // Incomplete: a disk that filled up, or a run still going.
      {"the header alone", kHeader, true, std::nullopt},
      {"cut in the report", kHeader + "Trevok TvkDma mem", true, std::nullopt},
      {"cut after the report", kHeader + kReport, true, std::nullopt},
      {"cut inside the verdict", kHeader + kReport + kVerdict0.substr(0, 50), true, std::nullopt},
      {"the verdict without its line end", kHeader + kReport + kVerdict0, true, std::nullopt},
      {"the verdict without its line feed", kHeader + kReport + kVerdict0 + "\r", true, std::nullopt},
      {"a verdict cut to a shorter code", kHeader + "TvkDmaMemoryCheckerUnattended: exit code 301\r\n", true,
       std::nullopt},
      {"a verdict that is not the last line", kHeader + kVerdict0 + "\r\nmore\r\n", true, std::nullopt},
      {"an empty line after the verdict", kHeader + kVerdict0 + "\r\n\r\n", true, std::nullopt},
      // Not a log of this program.
      {"an empty file", "", false, std::nullopt},
      {"a header without its line end", kHeader.substr(0, kHeader.size() - 2), false, std::nullopt},
      {"the retired script's log", kReport + kVerdict0 + "\r\n", false, std::nullopt},
      {"a verdict alone", kVerdict0 + "\r\n", false, std::nullopt},
      {"a log larger than any log", kHeader + std::string(kLogSizeLimit, 'x') + kVerdict0 + "\r\n", false,
       std::nullopt},
  };
  for (const Case& c : cases) {
    CAPTURE(c.name);
    const std::optional<LogRecord> record = ReadLogRecord(c.text);
    REQUIRE(record.has_value() == c.isLog);
    if (!record) continue;
    CHECK(std::string(record->machine) == "PC1");
    CHECK(std::string(record->time) == "2026-12-25 20:30:00");
    CHECK(record->verdict == c.verdict);
  }
}

TEST_CASE("CSV fields") {
  struct Case {
    const char* field;
    const char* written;
  };
  const Case cases[] = {
      {"PC1", "PC1"},
      {"", ""},
      {"R&D 100%! (lab)", "R&D 100%! (lab)"},
      {"LAB,2", "\"LAB,2\""},
      {"a \"quoted\" name", "\"a \"\"quoted\"\" name\""},
      {"\"", "\"\"\"\""},
      {"two\r\nlines", "\"two\r\nlines\""},
      {"line\nfeed", "\"line\nfeed\""},
      {"updated: hwcontrol.exe was run with the new settings; reboot the PC",
       "updated: hwcontrol.exe was run with the new settings; reboot the PC"},
  };
  for (const Case& c : cases) {
    CAPTURE(c.field);
    StringOutput out;
    WriteCsvField(c.field, out);
    CHECK(out.str() == c.written);
  }
}

LogRecord Record(const char* machine, std::optional<Verdict> verdict, const char* fileName,
                 const char* time = "2026-12-25 20:30:00") {
  std::string text = std::string("TvkDmaMemoryCheckerUnattended 1.0.0: run of ") + time + " UTC on " + machine + "\n";
  std::optional<LogRecord> record = ReadLogRecord(text);
  REQUIRE(record.has_value());
  SetFileName(*record, fileName);
  record->verdict = verdict;
  return *record;
}

TEST_CASE("the summary: the machines not known to be safe first, each group by name") {
  std::vector<LogRecord> records = {
      Record("WAREHOUSE", Verdict::NothingToDo, "warehouse.log"),
      Record("kiosk", Verdict::NothingToJudge, "kiosk.log"),
      Record("OFFICE", Verdict::MemoryWasted, "office.log"),
      Record("RECEPTION", Verdict::Updated, "reception.log", "2026-12-24 08:00:00"),
      Record("basement", std::nullopt, "basement.log"),
      Record("LAB,2", Verdict::RiskyLayoutLeft, "lab 2.log"),
      Record("ARCHIVE", Verdict::WmiDidNotAnswer, "archive.log"),
      Record("ATTIC", Verdict::AbnormalAfterUpdate, "attic-new.log"),
      Record("attic", Verdict::NothingToDo, "attic-old.log"),
      Record("ATTIC", Verdict::AbnormalBeforeUpdate, "attic-a.log"),
      Record("VISTA", Verdict::UnsupportedSystem, "vista.log"),
      Record("R&D", Verdict::UpdateFailed, "R&D 100%!.log"),
  };
  SortForSummary(records.data(), records.size());
  StringOutput out;
  WriteSummary(records.data(), records.size(), out);
  CHECK(out.str() ==
        "machine,code,verdict,time of the run (UTC),log file\n"
        "ARCHIVE,10,not judged: WMI did not answer,2026-12-25 20:30:00,archive.log\n"
        "ATTIC,7,the run ended abnormally before any update,2026-12-25 20:30:00,attic-a.log\n"
        "ATTIC,9,the run ended abnormally after an update began: it may have been applied,2026-12-25 20:30:00,"
        "attic-new.log\n"
        "basement,,incomplete log,2026-12-25 20:30:00,basement.log\n"
        "\"LAB,2\",3,a risky layout is left as it is,2026-12-25 20:30:00,lab 2.log\n"
        "R&D,2,the update failed,2026-12-25 20:30:00,R&D 100%!.log\n"
        "RECEPTION,3010,updated: hwcontrol.exe was run with the new settings; reboot the PC and run this program "
        "again to confirm,2026-12-24 08:00:00,reception.log\n"
        "VISTA,11,not judged: not Windows XP 32-bit,2026-12-25 20:30:00,vista.log\n"
        "attic,0,nothing to do,2026-12-25 20:30:00,attic-old.log\n"
        "kiosk,5,nothing to judge: the driver is not installed or has 0 MB,2026-12-25 20:30:00,kiosk.log\n"
        "OFFICE,4,memory is wasted and left as it is,2026-12-25 20:30:00,office.log\n"
        "WAREHOUSE,0,nothing to do,2026-12-25 20:30:00,warehouse.log\n");
}

}  // namespace
}  // namespace tvkdma

// The fleet summary: one CSV row for each log of the run for installers in a folder, the
// machines that are not known to be safe first.
#ifndef TVKDMA_UNATTENDED_SUMMARY_FLEET_SUMMARY_H_
#define TVKDMA_UNATTENDED_SUMMARY_FLEET_SUMMARY_H_

#include <cstddef>
#include <optional>
#include <string_view>

#include "checker/text_io.h"
#include "unattended/log/log_header.h"
#include "unattended/run/verdict.h"

namespace tvkdma {

// A log is a few kilobytes; a file that holds more than this is no log of this program.
inline constexpr std::size_t kLogSizeLimit = 64 * 1024;
// A file name of 260 characters, each of at most two bytes in the ANSI code page.
inline constexpr std::size_t kFileNameLimit = 520;

// Plain text fields, so that a record is copied as its bytes.
struct LogRecord {
  char machine[kMachineNameLimit + 1] = {};  // from the header
  char time[20] = {};                        // of the run, from the header: "YYYY-MM-DD HH:MM:SS" (UTC)
  char fileName[kFileNameLimit + 1] = {};    // cut at the limit
  std::optional<Verdict> verdict;            // nothing: the log does not end with a verdict line
  RunTimeText updateTime = {};               // the earlier update's, for the verdicts that name it
};

// The record of a log, its file name left empty: a text that begins with a header line of
// this program and is at most kLogSizeLimit bytes long. It is complete when its last line,
// ended by a line feed, is a verdict line. Nothing for any other text.
std::optional<LogRecord> ReadLogRecord(std::string_view text);

void SetFileName(LogRecord& record, std::string_view name);

// An incomplete log, or a verdict other than 0, 4 and 5.
bool NeedsAttention(const LogRecord& record);

// The machines that need attention first, each group by machine name (ASCII letters in any
// case alike), then by file name.
void SortForSummary(LogRecord* records, std::size_t count);

// A field as CSV has it: in quotes, its quotes doubled, when it holds a comma, a quote or a
// line end; as it is otherwise.
void WriteCsvField(std::string_view field, TextOutput& out);

// The header row, then one row for each record, in the order given.
void WriteSummary(const LogRecord* records, std::size_t count, TextOutput& out);

}  // namespace tvkdma

#endif  // TVKDMA_UNATTENDED_SUMMARY_FLEET_SUMMARY_H_

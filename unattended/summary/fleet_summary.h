// The fleet summary: one CSV row for each log of the run for installers in a folder, and for
// each file that may be one and cannot be read as one, the machines that are not known to be
// safe first.
#ifndef TVKDMA_UNATTENDED_SUMMARY_FLEET_SUMMARY_H_
#define TVKDMA_UNATTENDED_SUMMARY_FLEET_SUMMARY_H_

#include <cstddef>
#include <optional>
#include <string_view>

#include "checker/text_io.h"
#include "unattended/log/log_header.h"
#include "unattended/run/verdict.h"
#include "unattended/summary/folder_visitor.h"

namespace tvkdma {

// A log is a few kilobytes; a file that holds more than this is no log of this program.
inline constexpr std::size_t kLogSizeLimit = 64 * 1024;
// A subfolder's name, a backslash and a file's name, each of 255 characters of at most two
// bytes in the ANSI code page.
inline constexpr std::size_t kFileNameLimit = 1024;

// What a file's row says. Every state but a known-safe verdict needs attention.
enum class LogState {
  Verdict,      // a whole log, its one verdict line last
  Incomplete,   // no verdict line: a full disk cut it, or its run is still going
  Altered,      // more than one verdict line, or text after the verdict
  UnknownForm,  // begins as a log of this program does, and is not one of a known form
  Empty,
  Unreadable,
};

// Plain text fields, so that a record is copied as its bytes.
struct LogRecord {
  char machine[kMachineNameLimit + 1] = {};  // from the header; empty without one
  char time[20] = {};                        // of the run, from the header: "YYYY-MM-DD HH:MM:SS" (UTC)
  char fileName[kFileNameLimit + 1] = {};    // cut at the limit
  LogState state = LogState::Incomplete;
  std::optional<Verdict> verdict;  // for LogState::Verdict only
  RunTimeText updateTime = {};     // the earlier update's, for the verdicts that name it
  const char* reason = nullptr;    // why a row is in its state, where that says more
};

// Whether a byte of the ANSI code page begins a double-byte letter; null for a code page of
// single bytes.
using LeadBytePredicate = bool (*)(unsigned char byte);

// True for a name that a Windows computer can have, as a header holds it in the ANSI code
// page: 1 to kMachineNameLimit bytes, no control character and none of \ / : * ? " < > |
// (the second byte of a double-byte letter, which may be a \ or a |, is part of the letter).
bool IsComputerName(std::string_view name, LeadBytePredicate isLeadByte = nullptr);

// The record of a file's first bytes, its file name left empty; nothing for a file that is
// neither a log nor begins as one (a file larger than kLogSizeLimit is read by its start).
// A UTF-8 byte order mark, CR LF or LF line ends and empty lines after the verdict are
// read as an editor leaves them.
std::optional<LogRecord> ReadLogRecord(std::string_view text, LeadBytePredicate isLeadByte = nullptr);

// The record of a file that the walk could not read.
LogRecord UnreadableRecord(FileAccess access);

void SetFileName(LogRecord& record, std::string_view name);

// Anything but a verdict of 0, 4 or 5.
bool NeedsAttention(const LogRecord& record);

// The machines that need attention first, each group by machine name (ASCII letters in any
// case alike), then by file name.
void SortForSummary(LogRecord* records, std::size_t count);

// A field as CSV has it, so that no spreadsheet takes it for anything but text: a control
// character shown as "?"; in quotes, its quotes doubled, when it holds a comma, a semicolon or
// a quote, or begins as a formula does (=, +, -, @, a tab or a CR), and then with a "'" before
// it; as it is otherwise.
void WriteCsvField(std::string_view field, TextOutput& out);

// The header row, then one row for each record, in the order given.
void WriteSummary(const LogRecord* records, std::size_t count, TextOutput& out);

}  // namespace tvkdma

#endif  // TVKDMA_UNATTENDED_SUMMARY_FLEET_SUMMARY_H_

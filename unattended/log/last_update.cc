/*
 * Finds the update that an earlier log remembers, and writes the lines by which a later run can
 * find it again. ReadLastUpdate first judges the log by its first and last lines, then has
 * ReadLines gather facts from the whole text; the verdict in the last line decides which of those
 * facts count. The parsers cut pieces off views and copy no text, so the log must stay in place
 * while they work. ReadLastUpdateLine reads what WriteLastUpdateLine writes, so a change to one
 * needs the same change in the other.
 */
#include "unattended/log/last_update.h"

#include <cstddef>

#include "checker/memory_layout.h"
#include "checker/number_format.h"
#include "checker/wording.h"
#include "unattended/run/verdict.h"
#include "unattended/text/text_view.h"
#include "unattended/unattended_wording.h"

namespace tvkdma {
namespace {

namespace w = unattended_wording;

// A line of the wording without the line feeds around it.
std::string_view Trimmed(const char* text) {
  // The result points into `text`; a text of nothing but line feeds gives an empty view.
  std::string_view line = text;
  while (!line.empty() && line.front() == '\n') line.remove_prefix(1);
  while (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  return line;
}

// Digits as the program writes them: no leading zero, no more than a 64-bit value holds.
bool TakeNumber(std::string_view& text, unsigned base, std::uint64_t& value) {
  // `text` moves on only when a number is taken, but `value` is overwritten even on failure.
  std::size_t digits = 0;
  value = 0;
  while (digits < text.size()) {
    const char c = text[digits];
    unsigned digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = static_cast<unsigned>(c - 'A' + 10);
    } else {
      // Any other character ends the number and is left for the caller, a lower-case hex digit
      // included.
      break;
    }
    // Tested before the multiplication, which could wrap. In base 10, 1844674407370955161 may
    // still take a 5, which gives UINT64_MAX; for a 6 the quotient is one lower and the number is
    // refused.
    if (value > (UINT64_MAX - digit) / base) return false;
    value = value * base + digit;
    ++digits;
  }
  // "0" passes; "07" and text that starts with no digit do not.
  if (digits == 0 || (digits > 1 && text[0] == '0')) return false;
  text.remove_prefix(digits);
  return true;
}

// "<label><hex> (<MB> MB)", as the report writes an address.
bool ReadAddressLine(std::string_view line, std::string_view label, std::uint64_t& address) {
  // The MB figure is worked out again from the hex one, so a line whose two figures disagree is
  // refused. `line` is this function's own copy: after a failure the caller still has the whole
  // line for the next parser.
  std::uint64_t megabytes = 0;
  return TakePrefix(line, label) && TakeNumber(line, 16, address) && TakePrefix(line, " (") &&
         TakeNumber(line, 10, megabytes) && line == " MB)" && megabytes == ToMegabytes(address);
}

// "Updating ... at <hex> (<MB> MB)...", as the checker writes it before it starts the tool.
bool ReadUpdatingLine(std::string_view line, std::uint64_t& start) {
  // The MB figure is rounded down: 0x7F8FFFFF >> 20 is 0x7F8, so such a line must say 2040.
  std::uint64_t megabytes = 0;
  return TakePrefix(line, Trimmed(wording::kUpdatingBefore)) && TakeNumber(line, 16, start) &&
         TakePrefix(line, " (") && TakeNumber(line, 10, megabytes) && line == Trimmed(wording::kUpdatingAfter) &&
         megabytes == start >> 20;
}

// `update` may be half filled when this returns false, so it counts only on true.
bool ReadLastUpdateLine(std::string_view line, LastUpdate& update) {
  if (!TakePrefix(line, w::kLastUpdateBefore)) return false;
  const std::optional<RunTime> time = ParseRunTime(Head(line, 19));
  if (!time) return false;
  update.time = *time;
  // ParseRunTime takes nothing but text of 19 characters, so the line is at least that long here.
  line.remove_prefix(19);
  if (!TakePrefix(line, w::kLastUpdateAreaAt) || !TakeNumber(line, 16, update.areaStart) ||
      !TakePrefix(line, w::kLastUpdateAreaEnd) || !TakeNumber(line, 16, update.areaEnd) ||
      !TakePrefix(line, w::kLastUpdateMovedTo) || !TakeNumber(line, 16, update.newStart)) {
    return false;
  }
  // The ending must be one of the four that WriteLastUpdateLine can write, but which one is not
  // handed on.
  for (const char* since : {w::kNotStartedSince, w::kStartedSince, w::kBootTimeUnknown, w::kClockBehind}) {
    if (line == Trimmed(since)) return true;
  }
  return false;
}

// What the lines of a log give, each line read once; a line that stands more than once makes
// the log one that was altered.
struct FoundLines {
  LastUpdate fromReport;  // its time left alone
  // How often each line was seen; ReadLastUpdate wants exactly one of each that it uses.
  unsigned starts = 0, ends = 0, updatings = 0;
  LastUpdate fromLine;
  unsigned lastUpdateLines = 0;
};

void ReadLines(std::string_view text, FoundLines& found) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = Head(text, end);
    text = end == std::string_view::npos ? std::string_view() : From(text, end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Fresh for each line, because a parser that fails may already have written to them; `found`
    // is changed only after a full match.
    std::uint64_t value = 0;
    LastUpdate update;
    if (ReadAddressLine(line, wording::kAreaStartLabel, value)) {
      // A repeated line overwrites the earlier value, but the count then rises to 2 and the log is
      // refused.
      found.fromReport.areaStart = value;
      ++found.starts;
    } else if (ReadAddressLine(line, wording::kAreaEndLabel, value)) {
      found.fromReport.areaEnd = value;
      ++found.ends;
    } else if (ReadUpdatingLine(line, value)) {
      found.fromReport.newStart = value;
      ++found.updatings;
    } else if (ReadLastUpdateLine(line, update)) {
      found.fromLine = update;
      ++found.lastUpdateLines;
    }
  }
}

// The last line of `text`, which must end with a line feed, without its line end.
std::optional<std::string_view> LastLine(std::string_view text) {
  // A log cut off in the middle of a line has no final line feed and so gives no last line.
  if (text.empty() || text.back() != '\n') return std::nullopt;
  text.remove_suffix(1);
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  // With the final line end gone, the last line feed left is the one before the last line:
  // "a\r\nb\r\n" gives "b". Text without one is a single line.
  const std::size_t start = text.rfind('\n');
  return start == std::string_view::npos ? text : From(text, start + 1);
}

// Changes a to z alone; other bytes must match exactly.
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  }
  return true;
}

bool SameTime(const RunTime& time, const RunTimeText& text) {
  const std::optional<RunTime> parsed = ParseRunTime(text);
  // Neither later than the other means equal in all six fields. Text that is no valid time matches
  // nothing.
  return parsed && !IsLater(*parsed, time) && !IsLater(time, *parsed);
}

}  // namespace

std::optional<LastUpdate> ReadLastUpdate(std::string_view log, std::string_view machine) {
  const std::optional<std::string_view> first = FirstLine(log);
  if (!first) return std::nullopt;
  const std::optional<HeaderFields> header = ParseHeaderLine(*first);
  const std::optional<std::string_view> last = LastLine(log);
  // Checked before the scan of the whole text, so another machine's log is dropped early.
  if (!header || !last || !SameName(header->machine, machine)) return std::nullopt;
  const std::optional<StatedVerdict> verdict = ParseStatedVerdictLine(*last);
  if (!verdict) return std::nullopt;

  FoundLines found;
  ReadLines(log, found);
  LastUpdate update;
  if (verdict->verdict == Verdict::Updated) {
    const std::optional<RunTime> time = ParseRunTime(header->time);
    // This log's own run started the tool, so the time comes from its header and the rest from its
    // report. IsRunTimeText let the header's time through by form alone, so a date such as
    // 2023-02-30 is first refused here.
    if (!time || found.starts != 1 || found.ends != 1 || found.updatings != 1) return std::nullopt;
    update = found.fromReport;
    update.time = *time;
  } else if (verdict->verdict == Verdict::UpdateWaiting || verdict->verdict == Verdict::UpdateDidNotHold) {
    // Here the update belongs to an earlier run. The time in the update line and the one in the
    // verdict must agree, or the line may speak of another update.
    if (found.lastUpdateLines != 1 || !SameTime(found.fromLine.time, verdict->updateTime)) return std::nullopt;
    update = found.fromLine;
  } else {
    return std::nullopt;
  }
  // An area the driver can have: it starts above 0 and ends above its start.
  if (update.areaStart == 0 || update.areaEnd <= update.areaStart) return std::nullopt;
  return update;
}

// The numbers must be upper-case hex without leading zeros, since TakeNumber takes no other form
// when a later run reads the line.
void WriteLastUpdateLine(const LastUpdate& update, SinceLastUpdate since, TextOutput& out) {
  Write(out, w::kLastUpdateBefore);
  WriteRunTime(update.time, out);
  Write(out, w::kLastUpdateAreaAt);
  WriteHex(out, update.areaStart);
  Write(out, w::kLastUpdateAreaEnd);
  WriteHex(out, update.areaEnd);
  Write(out, w::kLastUpdateMovedTo);
  WriteHex(out, update.newStart);
  switch (since) {
    case SinceLastUpdate::NotStarted:
      Write(out, w::kNotStartedSince);
      break;
    case SinceLastUpdate::Started:
      Write(out, w::kStartedSince);
      break;
    case SinceLastUpdate::BootTimeUnknown:
      Write(out, w::kBootTimeUnknown);
      break;
    case SinceLastUpdate::ClockBehind:
      Write(out, w::kClockBehind);
      break;
  }
}

// Size first, then end: an area from 0x70000000 to 0x7F800000 gives 248 and 2040. The end must not
// lie below the start, or the unsigned difference wraps.
void WriteUndoLine(std::uint64_t areaStart, std::uint64_t areaEnd, TextOutput& out) {
  Write(out, w::kUndoBefore);
  WriteDecimal(out, ToMegabytes(areaEnd - areaStart));
  Write(out, w::kUndoRamSize);
  WriteDecimal(out, ToMegabytes(areaEnd));
  Write(out, w::kUndoAfter);
}

}  // namespace tvkdma

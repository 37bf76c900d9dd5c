/*
 * Writes and parses the header line of a log, and converts and compares the times in it.
 * RunTimeOfTicks turns a system time into calendar fields, WriteRunTime prints them at fixed
 * widths, and ParseRunTime checks and reads them back. ParseHeaderLine takes the line apart in the
 * order in which WriteHeaderLine puts it together, so both must change together. The fields it
 * returns are views into the caller's text and last no longer than that text.
 */
#include "unattended/log/log_header.h"

#include "unattended/text/text_view.h"
#include "unattended/unattended_wording.h"

namespace tvkdma {
namespace {

namespace w = unattended_wording;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Two or four digits, with leading zeros.
void WritePadded(TextOutput& out, unsigned value, unsigned width) {
  // Filled from the right, so 7 at width 2 gives "07". `width` must not exceed 4, the size of the
  // buffer, and a value with more digits keeps only its last ones.
  char digits[4];
  for (unsigned i = width; i > 0; --i) {
    digits[i - 1] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  out.Write(digits, width);
}

// Does not check its input: ParseRunTime calls it after IsRunTimeText, with four digits at most.
unsigned Number(std::string_view digits) {
  unsigned value = 0;
  for (char c : digits) value = value * 10 + static_cast<unsigned>(c - '0');
  return value;
}

// `month` must be 1 to 12, as it indexes the table. 2000 is a leap year, 1900 is not.
unsigned DaysInMonth(unsigned year, unsigned month) {
  constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// Digits in groups separated by single dots, as the project's versions are.
bool IsVersion(std::string_view text) {
  // The first character is known to be a digit, so the loop can start at 1 and look back. "1.2.10"
  // passes; "1..2" and "1." do not.
  if (text.empty() || !IsDigit(text.front()) || !IsDigit(text.back())) return false;
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (!IsDigit(text[i]) && !(text[i] == '.' && IsDigit(text[i - 1]))) return false;
  }
  return true;
}

}  // namespace

RunTime RunTimeOfTicks(std::uint64_t ticks) {
  const std::uint64_t seconds = ticks / 10000000;
  // Days since 1601-01-01 moved to 0000-03-01, so that a leap day ends each 4-year cycle.
  const std::uint64_t days = seconds / 86400 + 584694;
  // The calendar repeats every 400 years, which are 146097 days.
  const std::uint64_t era = days / 146097;
  const std::uint64_t dayOfEra = days - era * 146097;
  // Leap days are taken out before the division by 365. Day 1460 is the 29 February that ends the
  // fourth year: (1460 - 1) / 365 gives 3, where 1460 / 365 would give 4.
  const std::uint64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::uint64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Counted from March, each five months starting there or in August have 153 days. Day 306 gives
  // (1530 + 2) / 153 = 10, which is January, and its day is 306 - 306 + 1 = 1.
  const std::uint64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
  RunTime time;
  time.day = static_cast<unsigned>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
  time.month = static_cast<unsigned>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
  // January and February close a year that began in March, so they belong to the next calendar
  // year. Ticks of 0 give era 4, year 0 and January: 1600 + 1 = 1601.
  time.year = static_cast<unsigned>(yearOfEra + era * 400 + (time.month <= 2 ? 1 : 0));
  const std::uint64_t ofDay = seconds % 86400;
  time.hour = static_cast<unsigned>(ofDay / 3600);
  time.minute = static_cast<unsigned>(ofDay / 60 % 60);
  time.second = static_cast<unsigned>(ofDay % 60);
  return time;
}

bool IsLater(const RunTime& a, const RunTime& b) {
  const unsigned left[] = {a.year, a.month, a.day, a.hour, a.minute, a.second};
  const unsigned right[] = {b.year, b.month, b.day, b.hour, b.minute, b.second};
  for (std::size_t i = 0; i < 6; ++i) {
    // Fields run from year to second, so the first that differs decides; equal moments are not
    // later.
    if (left[i] != right[i]) return left[i] > right[i];
  }
  return false;
}

void WriteRunTime(const RunTime& time, TextOutput& out) {
  WritePadded(out, time.year, 4);
  Write(out, "-");
  WritePadded(out, time.month, 2);
  Write(out, "-");
  WritePadded(out, time.day, 2);
  Write(out, " ");
  WritePadded(out, time.hour, 2);
  Write(out, ":");
  WritePadded(out, time.minute, 2);
  Write(out, ":");
  WritePadded(out, time.second, 2);
}

// Digits where the pattern has 9, the pattern's own characters elsewhere.
bool IsRunTimeText(std::string_view text) {
  constexpr std::string_view kPattern = "9999-99-99 99:99:99";
  if (text.size() != kPattern.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Checks the form alone: a month of 99 passes here and is refused by ParseRunTime.
    if (kPattern[i] == '9' ? !IsDigit(text[i]) : text[i] != kPattern[i]) return false;
  }
  return true;
}

std::optional<RunTime> ParseRunTime(std::string_view text) {
  if (!IsRunTimeText(text)) return std::nullopt;
  RunTime time;
  time.year = Number(Head(text, 4));
  time.month = Number(Head(From(text, 5), 2));
  time.day = Number(Head(From(text, 8), 2));
  time.hour = Number(Head(From(text, 11), 2));
  time.minute = Number(Head(From(text, 14), 2));
  time.second = Number(Head(From(text, 17), 2));
  // The month is tested before DaysInMonth uses it as an index. 2023-02-29 is refused, and so is a
  // second of 60.
  if (time.month < 1 || time.month > 12 || time.day < 1 || time.day > DaysInMonth(time.year, time.month) ||
      time.hour > 23 || time.minute > 59 || time.second > 59) {
    return std::nullopt;
  }
  return time;
}

// An empty `machine`, or one longer than kMachineNameLimit, would be written but not accepted by
// ParseHeaderLine.
void WriteHeaderLine(const char* version, const RunTime& time, const char* machine, TextOutput& out) {
  Write(out, w::kProgramName);
  Write(out, " ");
  Write(out, version);
  Write(out, w::kHeaderRunOf);
  WriteRunTime(time, out);
  Write(out, w::kHeaderOn);
  Write(out, machine);
  Write(out, "\n");
}

std::optional<HeaderFields> ParseHeaderLine(std::string_view line) {
  if (!TakePrefix(line, w::kProgramName) || !TakePrefix(line, " ")) return std::nullopt;
  const std::size_t versionEnd = line.find(':');
  if (versionEnd == std::string_view::npos || !IsVersion(Head(line, versionEnd))) return std::nullopt;
  // The colon stays in the line, because kHeaderRunOf begins with it.
  line.remove_prefix(versionEnd);
  if (!TakePrefix(line, w::kHeaderRunOf)) return std::nullopt;
  HeaderFields fields;
  fields.time = Head(line, 19);
  if (!IsRunTimeText(fields.time)) return std::nullopt;
  line.remove_prefix(fields.time.size());
  // The name is all that remains of the line, spaces included. A carriage return in it is refused,
  // as the caller has already removed the line end.
  if (!TakePrefix(line, w::kHeaderOn) || line.empty() || line.size() > kMachineNameLimit ||
      line.find('\r') != std::string_view::npos) {
    return std::nullopt;
  }
  fields.machine = line;
  return fields;
}

std::optional<std::string_view> FirstLine(std::string_view text) {
  const std::size_t end = text.find('\n');
  // Without a line feed the line may be cut short, as when only the start of a file was read.
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view line = Head(text, end);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace tvkdma

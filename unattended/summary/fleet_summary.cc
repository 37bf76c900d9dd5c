#include "unattended/summary/fleet_summary.h"

#include <algorithm>
#include <cstdint>

#include "checker/number_format.h"
#include "unattended/text/fixed_text.h"
#include "unattended/text/text_view.h"
#include "unattended/unattended_wording.h"

namespace tvkdma {
namespace {

namespace w = unattended_wording;

// Room for the longest verdict's words, an update's time in them.
constexpr std::size_t kVerdictWordsLimit = 160;

// The last line of `text`, which must end with a line feed, without its line end.
std::optional<std::string_view> LastLine(std::string_view text) {
  if (text.empty() || text.back() != '\n') return std::nullopt;
  text.remove_suffix(1);
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  const std::size_t start = text.rfind('\n');
  return start == std::string_view::npos ? text : From(text, start + 1);
}

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool LessIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) {
                                        return static_cast<unsigned char>(AsciiUpper(x)) <
                                               static_cast<unsigned char>(AsciiUpper(y));
                                      });
}

bool ComesBefore(const LogRecord& a, const LogRecord& b) {
  const bool aFirst = NeedsAttention(a);
  if (aFirst != NeedsAttention(b)) return aFirst;
  if (LessIgnoringAsciiCase(a.machine, b.machine)) return true;
  if (LessIgnoringAsciiCase(b.machine, a.machine)) return false;
  // File names in one folder differ, so the order is total and needs no stable sort.
  return std::string_view(a.fileName) < std::string_view(b.fileName);
}

// `text` into `field`, cut at its capacity, terminated.
template <std::size_t N>
void CopyInto(char (&field)[N], std::string_view text) {
  const std::size_t length = text.size() < N - 1 ? text.size() : N - 1;
  for (std::size_t i = 0; i < length; ++i) field[i] = text[i];
  field[length] = '\0';
}

}  // namespace

std::optional<LogRecord> ReadLogRecord(std::string_view text) {
  if (text.size() > kLogSizeLimit) return std::nullopt;
  const std::optional<std::string_view> first = FirstLine(text);
  if (!first) return std::nullopt;
  const std::optional<HeaderFields> header = ParseHeaderLine(*first);
  if (!header) return std::nullopt;
  LogRecord record;
  CopyInto(record.machine, header->machine);
  CopyInto(record.time, header->time);
  // The header line itself is never a verdict line, so a log of the header alone is incomplete.
  if (const std::optional<std::string_view> last = LastLine(text)) {
    if (const std::optional<StatedVerdict> stated = ParseStatedVerdictLine(*last)) {
      record.verdict = stated->verdict;
      CopyInto(record.updateTime, stated->updateTime);
    }
  }
  return record;
}

void SetFileName(LogRecord& record, std::string_view name) { CopyInto(record.fileName, name); }

bool NeedsAttention(const LogRecord& record) { return !record.verdict || !IsKnownSafe(*record.verdict); }

void SortForSummary(LogRecord* records, std::size_t count) { std::sort(records, records + count, ComesBefore); }

void WriteCsvField(std::string_view field, TextOutput& out) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    out.Write(field.data(), field.size());
    return;
  }
  Write(out, "\"");
  for (char c : field) {
    if (c == '"') Write(out, "\"");
    out.Write(&c, 1);
  }
  Write(out, "\"");
}

void WriteSummary(const LogRecord* records, std::size_t count, TextOutput& out) {
  Write(out, w::kSummaryHeader);
  for (std::size_t i = 0; i < count; ++i) {
    const LogRecord& record = records[i];
    WriteCsvField(record.machine, out);
    Write(out, ",");
    if (record.verdict) WriteDecimal(out, static_cast<std::uint64_t>(ExitCode(*record.verdict)));
    Write(out, ",");
    if (record.verdict) {
      StatedVerdict stated;
      stated.verdict = *record.verdict;
      CopyInto(stated.updateTime, record.updateTime);
      FixedText<kVerdictWordsLimit> words;
      WriteVerdictWords(stated, words);
      WriteCsvField(words.view(), out);
    } else {
      WriteCsvField(w::kIncompleteLog, out);
    }
    Write(out, ",");
    WriteCsvField(record.time, out);
    Write(out, ",");
    WriteCsvField(record.fileName, out);
    Write(out, "\n");
  }
}

}  // namespace tvkdma

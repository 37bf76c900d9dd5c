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

// The words of each state's row; a verdict's row has the verdict's own.
struct StateEntry {
  LogState state;
  const char* words;
};
constexpr StateEntry kStates[] = {
    {LogState::Verdict, nullptr},
    {LogState::Incomplete, w::kIncompleteLog},
    {LogState::Altered, w::kAlteredLog},
    {LogState::UnknownForm, w::kUnknownForm},
    {LogState::Empty, w::kEmptyLog},
    {LogState::Unreadable, w::kUnreadable},
};
static_assert(sizeof kStates / sizeof kStates[0] == static_cast<int>(LogState::Unreadable) + 1,
              "one entry for each state, in the order of the enumeration");

struct AccessEntry {
  FileAccess access;
  const char* reason;
};
constexpr AccessEntry kAccessReasons[] = {
    {FileAccess::Read, nullptr},
    {FileAccess::HeldOpen, w::kHeldOpen},
    {FileAccess::AccessDenied, w::kAccessDenied},
    {FileAccess::NotOnDisk, w::kNotOnDisk},
    {FileAccess::CannotOpen, w::kCannotBeOpened},
    {FileAccess::ReadFailed, w::kReadFailed},
    {FileAccess::FolderUnreadable, w::kFolderNotListed},
};
static_assert(sizeof kAccessReasons / sizeof kAccessReasons[0] == static_cast<int>(FileAccess::FolderUnreadable) + 1,
              "one entry for each kind of access, in the order of the enumeration");

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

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

bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7F'; }

// Whether `text` in UTF-16 of the byte order given begins with the program's name; after a
// byte order mark it need only begin as the name does, so far as it goes.
bool BeginsAsUtf16Name(std::string_view text, bool littleEndian, bool wholeName) {
  const std::string_view name = w::kProgramName;
  if (wholeName && text.size() < 2 * name.size()) return false;
  for (std::size_t i = 0; i < name.size() && 2 * i + 1 < text.size(); ++i) {
    const char low = littleEndian ? text[2 * i] : text[2 * i + 1];
    const char high = littleEndian ? text[2 * i + 1] : text[2 * i];
    if (low != name[i] || high != '\0') return false;
  }
  return true;
}

// The program's name in UTF-16, either byte order, with or without a byte order mark: an
// editor's "Unicode" save of a log. Any other UTF-16 file (a desktop.ini, notes) is no log.
bool BeginsAsUtf16Log(std::string_view text) {
  if (StartsWith(text, "\xFF\xFE")) return BeginsAsUtf16Name(From(text, 2), true, false);
  if (StartsWith(text, "\xFE\xFF")) return BeginsAsUtf16Name(From(text, 2), false, false);
  return BeginsAsUtf16Name(text, true, true) || BeginsAsUtf16Name(text, false, true);
}

LogRecord RecordOf(LogState state, const char* reason) {
  LogRecord record;
  record.state = state;
  record.reason = reason;
  return record;
}

// The log's state from the lines after its header: its one verdict line last, but for empty
// lines after it.
void JudgeBody(std::string_view body, LogRecord& record) {
  std::size_t verdicts = 0;
  bool textAfterVerdict = false;
  std::optional<StatedVerdict> verdict;
  while (!body.empty()) {
    const std::size_t end = body.find('\n');
    std::string_view line = Head(body, end);
    const bool ended = end != std::string_view::npos;
    body = ended ? From(body, end + 1) : std::string_view();
    if (ended && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::optional<StatedVerdict> found = ended ? ParseStatedVerdictLine(line) : std::nullopt;
    if (found) {
      ++verdicts;
      verdict = found;
    } else if (verdicts > 0 && !line.empty()) {
      textAfterVerdict = true;
    }
  }
  if (verdicts == 0) {
    record.state = LogState::Incomplete;
  } else if (verdicts > 1) {
    record.state = LogState::Altered;
    record.reason = w::kMoreThanOneVerdict;
  } else if (textAfterVerdict) {
    record.state = LogState::Altered;
    record.reason = w::kTextAfterVerdict;
  } else {
    record.state = LogState::Verdict;
    record.verdict = verdict->verdict;
    CopyInto(record.updateTime, verdict->updateTime);
  }
}

}  // namespace

bool IsComputerName(std::string_view name, LeadBytePredicate isLeadByte) {
  if (name.empty() || name.size() > kMachineNameLimit) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (IsControl(c) || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) return false;
    if (isLeadByte != nullptr && isLeadByte(static_cast<unsigned char>(c))) {
      // A lead byte without its second byte, or with a control character for one, is no letter.
      if (i + 1 == name.size() || IsControl(name[i + 1])) return false;
      ++i;
    }
  }
  return true;
}

std::optional<LogRecord> ReadLogRecord(std::string_view text, LeadBytePredicate isLeadByte) {
  if (BeginsAsUtf16Log(text)) return RecordOf(LogState::UnknownForm, w::kUtf16Text);
  // The file's size, byte order mark and all: the walk reads a larger file by its start only.
  const bool larger = text.size() > kLogSizeLimit;
  TakePrefix(text, kUtf8Mark);
  if (text.empty()) return RecordOf(LogState::Empty, nullptr);
  if (!StartsWith(text, w::kProgramName)) return std::nullopt;
  if (larger) return RecordOf(LogState::UnknownForm, w::kLargerThanAnyLog);
  const std::optional<std::string_view> first = FirstLine(text);
  const std::optional<HeaderFields> header = first ? ParseHeaderLine(*first) : std::nullopt;
  if (!header) return RecordOf(LogState::UnknownForm, w::kNoHeaderLine);
  if (!IsComputerName(header->machine, isLeadByte)) return RecordOf(LogState::UnknownForm, w::kNotAComputerName);
  LogRecord record;
  CopyInto(record.machine, header->machine);
  CopyInto(record.time, header->time);
  // The header line is never a verdict line, so a log of the header alone is incomplete.
  JudgeBody(From(text, text.find('\n') + 1), record);
  return record;
}

LogRecord UnreadableRecord(FileAccess access) {
  return RecordOf(LogState::Unreadable, kAccessReasons[static_cast<int>(access)].reason);
}

void SetFileName(LogRecord& record, std::string_view name) { CopyInto(record.fileName, name); }

bool NeedsAttention(const LogRecord& record) {
  return record.state != LogState::Verdict || !record.verdict || !IsKnownSafe(*record.verdict);
}

void SortForSummary(LogRecord* records, std::size_t count) { std::sort(records, records + count, ComesBefore); }

void WriteCsvField(std::string_view field, TextOutput& out) {
  const bool formula = !field.empty() && std::string_view("=+-@\t\r").find(field.front()) != std::string_view::npos;
  if (!formula && field.find_first_of(",;\"") == std::string_view::npos) {
    for (char c : field) out.Write(IsControl(c) ? "?" : &c, 1);
    return;
  }
  Write(out, formula ? "\"'" : "\"");
  for (char c : field) {
    if (c == '"') Write(out, "\"");
    out.Write(IsControl(c) ? "?" : &c, 1);
  }
  Write(out, "\"");
}

void WriteSummary(const LogRecord* records, std::size_t count, TextOutput& out) {
  Write(out, w::kSummaryHeader);
  char words[256];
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
      FixedText<sizeof words> verdictWords;
      WriteVerdictWords(stated, verdictWords);
      WriteCsvField(verdictWords.view(), out);
    } else {
      // "<state>: <reason>", both fixed texts that fit.
      const char* stateWords = kStates[static_cast<int>(record.state)].words;
      const std::string_view state = stateWords == nullptr ? w::kIncompleteLog : stateWords;
      std::size_t length = 0;
      for (std::string_view part : {state, std::string_view(record.reason == nullptr ? "" : ": "),
                                    std::string_view(record.reason == nullptr ? "" : record.reason)}) {
        for (char c : part) {
          if (length < sizeof words) words[length++] = c;
        }
      }
      WriteCsvField(std::string_view(words, length), out);
    }
    Write(out, ",");
    WriteCsvField(record.time, out);
    Write(out, ",");
    WriteCsvField(record.fileName, out);
    Write(out, "\n");
  }
}

}  // namespace tvkdma

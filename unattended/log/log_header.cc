#include "unattended/log/log_header.h"

#include "unattended/text/text_view.h"
#include "unattended/unattended_wording.h"

namespace tvkdma {
namespace {

namespace w = unattended_wording;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Two or four digits, with leading zeros.
void WritePadded(TextOutput& out, unsigned value, unsigned width) {
  char digits[4];
  for (unsigned i = width; i > 0; --i) {
    digits[i - 1] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  out.Write(digits, width);
}

// "YYYY-MM-DD HH:MM:SS": digits where the pattern has 9, the pattern's own characters elsewhere.
bool IsTime(std::string_view text) {
  constexpr std::string_view kPattern = "9999-99-99 99:99:99";
  if (text.size() != kPattern.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (kPattern[i] == '9' ? !IsDigit(text[i]) : text[i] != kPattern[i]) return false;
  }
  return true;
}

// Digits in groups separated by single dots, as the project's versions are.
bool IsVersion(std::string_view text) {
  if (text.empty() || !IsDigit(text.front()) || !IsDigit(text.back())) return false;
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (!IsDigit(text[i]) && !(text[i] == '.' && IsDigit(text[i - 1]))) return false;
  }
  return true;
}

}  // namespace

void WriteHeaderLine(const char* version, const RunTime& time, const char* machine, TextOutput& out) {
  Write(out, w::kProgramName);
  Write(out, " ");
  Write(out, version);
  Write(out, w::kHeaderRunOf);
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
  Write(out, w::kHeaderOn);
  Write(out, machine);
  Write(out, "\n");
}

std::optional<HeaderFields> ParseHeaderLine(std::string_view line) {
  if (!TakePrefix(line, w::kProgramName) || !TakePrefix(line, " ")) return std::nullopt;
  const std::size_t versionEnd = line.find(':');
  if (versionEnd == std::string_view::npos || !IsVersion(Head(line, versionEnd))) return std::nullopt;
  line.remove_prefix(versionEnd);
  if (!TakePrefix(line, w::kHeaderRunOf)) return std::nullopt;
  HeaderFields fields;
  fields.time = Head(line, 19);
  if (!IsTime(fields.time)) return std::nullopt;
  line.remove_prefix(fields.time.size());
  if (!TakePrefix(line, w::kHeaderOn) || line.empty() || line.size() > kMachineNameLimit ||
      line.find('\r') != std::string_view::npos) {
    return std::nullopt;
  }
  fields.machine = line;
  return fields;
}

std::optional<std::string_view> FirstLine(std::string_view text) {
  const std::size_t end = text.find('\n');
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view line = Head(text, end);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace tvkdma

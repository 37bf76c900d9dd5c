// The run for installers' parsers over any bytes: the arguments, the log's header and verdict
// lines, the rule for devices and streams, a log read into its row and the row's cells. None
// may crash or read out of bounds, and what they give must hold to their rules. The data is
// split at the first 0xFF byte: before it, NUL-separated arguments (each byte a UTF-16 unit);
// after it, a file's bytes, also taken as a path and as a CSV cell.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "string_text_io.h"
#include "unattended/log/log_header.h"
#include "unattended/log/log_target.h"
#include "unattended/run/unattended_arguments.h"
#include "unattended/run/verdict.h"
#include "unattended/summary/fleet_summary.h"

namespace {

using tvkdma::LogRecord;
using tvkdma::LogState;

void Require(bool holds) {
  if (!holds) __builtin_trap();
}

std::vector<std::wstring> SplitArguments(std::string_view bytes) {
  std::vector<std::wstring> arguments;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\0', start);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view argument = bytes.substr(start, end - start);
    arguments.emplace_back(argument.begin(), argument.end());
    start = end + 1;
  }
  return arguments;
}

void FuzzArguments(const std::vector<std::wstring>& arguments) {
  std::vector<const wchar_t*> pointers;
  for (const std::wstring& argument : arguments) pointers.push_back(argument.c_str());
  const std::optional<tvkdma::UnattendedArguments> parsed =
      tvkdma::ParseUnattendedArguments({pointers.data(), pointers.size()});
  if (!parsed) return;
  // A FILE or FOLDER is one of the arguments, never empty, never one that begins as an option.
  for (const wchar_t* path : {parsed->log, parsed->folder}) {
    if (path == nullptr) continue;
    Require(path[0] != L'\0' && path[0] != L'-' && path[0] != L'/');
  }
}

// Each line that reads as a verdict is one that the program writes (or wrote, in an earlier
// version's words), and a header line's machine name fits its field.
void FuzzLines(std::string_view text) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (const std::optional<tvkdma::Verdict> verdict = tvkdma::ParseVerdictLine(line)) {
      tvkdma::testing::StringOutput written;
      tvkdma::WriteVerdictLine(*verdict, written);
      const std::string prefix = "TvkDmaMemoryCheckerUnattended: exit code " +
                                 std::to_string(tvkdma::ExitCode(*verdict)) + ": ";
      Require(line.substr(0, prefix.size()) == prefix);
    }
    if (const std::optional<tvkdma::HeaderFields> header = tvkdma::ParseHeaderLine(line)) {
      Require(!header->machine.empty() && header->machine.size() <= tvkdma::kMachineNameLimit);
      Require(header->time.size() == 19);
    }
  }
}

void FuzzRecord(std::string_view text) {
  const std::optional<LogRecord> record = tvkdma::ReadLogRecord(text);
  if (!record) return;
  Require(record->verdict.has_value() == (record->state == LogState::Verdict));
  const bool fromHeader = record->state == LogState::Verdict || record->state == LogState::Incomplete ||
                          record->state == LogState::Altered;
  Require(tvkdma::IsComputerName(record->machine) == fromHeader);
  Require(tvkdma::NeedsAttention(*record) == (!record->verdict || !tvkdma::IsKnownSafe(*record->verdict)));
  LogRecord named = *record;
  tvkdma::SetFileName(named, text);
  tvkdma::testing::StringOutput out;
  tvkdma::WriteSummary(&named, 1, out);
  // The header row and one row, and no cell that a spreadsheet would run.
  const std::string& csv = out.str();
  std::size_t lines = 0;
  for (char c : csv) lines += c == '\n' ? 1 : 0;
  Require(lines == 2 && csv.back() == '\n');
}

// A cell never holds a control character, and one that begins as a formula is quoted with a
// "'" first.
void FuzzCell(std::string_view field) {
  tvkdma::testing::StringOutput out;
  tvkdma::WriteCsvField(field, out);
  const std::string& cell = out.str();
  for (char c : cell) Require(static_cast<unsigned char>(c) >= 0x20 && c != '\x7F');
  if (!field.empty() && std::string_view("=+-@\t\r").find(field.front()) != std::string_view::npos) {
    Require(cell.substr(0, 2) == "\"'");
  }
  Require(cell.empty() || (cell.front() != '=' && cell.front() != '+' && cell.front() != '-' && cell.front() != '@'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t split = bytes.find('\xFF');
  FuzzArguments(SplitArguments(bytes.substr(0, split)));
  const std::string_view file = split == std::string_view::npos ? bytes : bytes.substr(split + 1);
  FuzzLines(file);
  FuzzRecord(file);
  FuzzCell(file);
  const std::wstring path(file.begin(), file.end());
  tvkdma::NamesDeviceOrStream(path.c_str());
  return 0;
}

// What the tests of the run for installers share: wide argument lists, and a system whose
// answers a test sets and which records what the run asked of it.
#ifndef TVKDMA_TESTS_UNATTENDED_TEST_SUPPORT_H_
#define TVKDMA_TESTS_UNATTENDED_TEST_SUPPORT_H_

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "checker/checker_run.h"
#include "checker/text_io.h"
#include "string_text_io.h"
#include "unattended/run/unattended_run.h"
#include "unattended/summary/fleet_summary.h"

namespace tvkdma::testing {

// The arguments as wmain hands them over, in UTF-16.
class WideArguments {
 public:
  explicit WideArguments(std::vector<std::wstring> values) : values_(std::move(values)) {
    for (const std::wstring& value : values_) pointers_.push_back(value.c_str());
  }
  WideArguments(const WideArguments&) = delete;
  WideArguments& operator=(const WideArguments&) = delete;

  Arguments get() const { return {pointers_.data(), pointers_.size()}; }

 private:
  std::vector<std::wstring> values_;
  std::vector<const wchar_t*> pointers_;
};

inline std::string Narrow(const std::wstring& text) {
  std::string narrow;
  for (wchar_t c : text) narrow += c < 0x80 ? static_cast<char>(c) : '?';
  return narrow;
}

// The fleet summary's CSV of these records, sorted as the summary sorts them.
inline std::string SortedSummary(std::vector<LogRecord> records) {
  SortForSummary(records.data(), records.size());
  StringOutput out;
  WriteSummary(records.data(), records.size(), out);
  return out.str();
}

// The console and the log of a run: what reaches each. Writes to the log stop at its first
// failure, as on Windows.
class ConsoleAndLog final : public TextOutput {
 public:
  void Write(const char* text, std::size_t length) override { pending_.append(text, length); }
  void Flush() override {
    console += pending_;
    if (logJoined && !logFailed) {
      if (failLogAfter != std::string::npos && log.size() + pending_.size() > failLogAfter) {
        log += pending_.substr(0, failLogAfter - log.size());
        logFailed = true;
      } else {
        log += pending_;
      }
    }
    pending_.clear();
  }

  std::string console;
  std::string log;
  bool logJoined = false;
  bool logFailed = false;
  std::size_t failLogAfter = std::string::npos;  // the log's room, as on a disk that fills up

 private:
  std::string pending_;
};

// The summary's CSV, into the console of a ConsoleAndLog; writes fail past `room` bytes, as on
// a full disk.
class FakeCsvOutput final : public SummaryOutput {
 public:
  explicit FakeCsvOutput(ConsoleAndLog& output) : output_(output) {}
  void Write(const char* text, std::size_t length) override {
    for (std::size_t i = 0; i < length; ++i) {
      if (written_ >= room) {
        failed_ = true;
        return;
      }
      output_.Write(text + i, 1);
      ++written_;
    }
  }
  void Flush() override { output_.Flush(); }
  bool Failed() override { return failed_; }

  std::size_t room = std::string::npos;

 private:
  ConsoleAndLog& output_;
  std::size_t written_ = 0;
  bool failed_ = false;
};

class FakeUnattendedSystem final : public RunLog, public SystemFacts, public RunGuard, public FolderWalk {
 public:
  // Its calls go to `calls`, which may be a fake platform's, so that both show in one order.
  FakeUnattendedSystem(ConsoleAndLog& output, std::vector<std::string>& callLog)
      : csv(output), calls(callLog), output_(output) {}

  UnattendedSystem Parts() { return UnattendedSystem{*this, *this, *this, *this}; }

  LogRefusal OpenLog(const wchar_t* file) override {
    calls.push_back(file == nullptr ? "OpenLog default" : "OpenLog " + Narrow(file));
    logPath = file == nullptr ? L"C:\\Temp\\TvkDmaMemoryChecker.log" : file;
    if (refusal == LogRefusal::None) output_.logJoined = true;
    return refusal;
  }
  std::string_view EarlierLog() override { return earlierLog; }
  const wchar_t* LogPath() override { return logPath.c_str(); }
  bool LogWriteFailed() override { return output_.logFailed; }
  void AbandonLog() override {
    calls.push_back("AbandonLog");
    output_.log.clear();
    output_.logJoined = false;
  }
  bool FinishLog() override {
    calls.push_back("FinishLog");
    output_.logJoined = false;
    return !output_.logFailed;
  }
  RunTime CurrentTime() override { return time; }
  std::optional<RunTime> BootTime() override {
    calls.push_back("BootTime");
    return bootTime;
  }
  const char* MachineName() override { return machine.c_str(); }
  LeadBytePredicate LeadBytes() override { return leadBytes; }
  const char* InOutputCodePage(const wchar_t* text) override {
    narrow_ = Narrow(text);
    return narrow_.c_str();
  }
  bool EnterProgramFolder() override {
    calls.push_back("EnterProgramFolder");
    return programFolderEntered;
  }
  void ArmWmiTimeLimit(const StatedVerdict& onExpiry, std::string_view linesBefore) override {
    calls.push_back("ArmWmiTimeLimit " + std::to_string(ExitCode(onExpiry.verdict)));
    StringOutput expiry;
    expiry.Write(linesBefore.data(), linesBefore.size());
    WriteVerdictLine(onExpiry, expiry);
    onExpiryText = expiry.str();
  }
  void DisarmWmiTimeLimit() override { calls.push_back("DisarmWmiTimeLimit"); }
  void UpdateBeginning() override { calls.push_back("UpdateBeginning"); }
  bool VisitFolder(const wchar_t* folder, FolderVisitor& visitor) override {
    calls.push_back("VisitFolder " + Narrow(folder));
    if (!folderReadable) return false;
    for (const auto& file : folderFiles) visitor.VisitFile(file.first, FileAccess::Read, file.second);
    for (const auto& file : unreadableFiles) visitor.VisitFile(file.first, file.second, std::string());
    for (const std::string& skipped : skippedFolders) visitor.SkipFolder(skipped);
    return true;
  }
  SummaryOutput& CsvOutput() override { return csv; }

  // What the test sets.
  LogRefusal refusal = LogRefusal::None;
  bool programFolderEntered = true;
  RunTime time{2026, 12, 25, 20, 30, 5};
  std::optional<RunTime> bootTime = RunTime{2026, 12, 25, 8, 0, 0};
  std::string earlierLog;  // the text of the file that the log replaces
  std::string machine = "FRONTDESK";
  LeadBytePredicate leadBytes = nullptr;  // a code page of single bytes
  bool folderReadable = true;
  std::vector<std::pair<std::string, std::string>> folderFiles;  // name, text
  std::vector<std::pair<std::string, FileAccess>> unreadableFiles;
  std::vector<std::string> skippedFolders;
  FakeCsvOutput csv;

  // What the run did.
  std::string onExpiryText;  // what the time limit would append to the log
  std::vector<std::string>& calls;
  std::wstring logPath;

 private:
  ConsoleAndLog& output_;
  std::string narrow_;
};

}  // namespace tvkdma::testing

#endif  // TVKDMA_TESTS_UNATTENDED_TEST_SUPPORT_H_

// What the run for installers needs of Windows: its log, its folder, the time, the machine's
// name, the probes' time limit, and the folder walk of the fleet summary.
#ifndef TVKDMA_UNATTENDED_RUN_WINDOWS_UNATTENDED_SYSTEM_WIN_H_
#define TVKDMA_UNATTENDED_RUN_WINDOWS_UNATTENDED_SYSTEM_WIN_H_

#include <optional>
#include <string_view>

#include "unattended/log/log_file_win.h"
#include "unattended/log/run_output_win.h"
#include "unattended/run/unattended_system.h"
#include "unattended/run/wmi_watchdog_win.h"
#include "unattended/summary/csv_output_win.h"
#include "unattended/text/system_text_win.h"

namespace tvkdma {

class WindowsUnattendedSystem final : public RunLog, public SystemFacts, public RunGuard, public FolderWalk {
 public:
  // The log joins `out` when it is opened; the WMI time limit of `wmiTimeLimitMs` writes its
  // verdict there.
  WindowsUnattendedSystem(RunOutput& out, DWORD wmiTimeLimitMs) : out_(out), watchdog_(out, wmiTimeLimitMs) {}
  WindowsUnattendedSystem(const WindowsUnattendedSystem&) = delete;
  WindowsUnattendedSystem& operator=(const WindowsUnattendedSystem&) = delete;

  UnattendedSystem Parts() { return UnattendedSystem{*this, *this, *this, *this}; }

  LogRefusal OpenLog(const wchar_t* file) override;
  std::string_view EarlierLog() override { return std::string_view(earlierLog_.bytes, earlierLog_.length); }
  const wchar_t* LogPath() override { return logPath_; }
  bool LogWriteFailed() override { return out_.LogWriteFailed(); }
  void AbandonLog() override;
  bool FinishLog() override;

  RunTime CurrentTime() override;
  std::optional<RunTime> BootTime() override;
  const char* MachineName() override;
  const char* InOutputCodePage(const wchar_t* text) override;
  LeadBytePredicate LeadBytes() override;

  bool EnterProgramFolder() override;
  void ArmWmiTimeLimit(const StatedVerdict& onExpiry, std::string_view linesBefore) override {
    watchdog_.Arm(onExpiry, linesBefore);
  }
  void DisarmWmiTimeLimit() override { watchdog_.Disarm(); }
  void UpdateBeginning() override;

  bool VisitFolder(const wchar_t* folder, FolderVisitor& visitor) override;
  SummaryOutput& CsvOutput() override { return csv_; }

 private:
  LogRefusal ResolveLogPath(const wchar_t* file);

  RunOutput& out_;
  WmiWatchdog watchdog_;
  // The summary's CSV goes straight to standard output, which nothing else writes then.
  CsvOutputWin csv_{GetStdHandle(STD_OUTPUT_HANDLE)};
  // The log's path: FILE as typed, or the buffer below with the default or resolved path.
  const wchar_t* logPath_ = L"";
  PathBuffer logPathBuffer_ = {};
  EarlierLogText earlierLog_;
  // For text in the output's code page: a path of kPathCapacity characters, two bytes each.
  char narrow_[2 * kPathCapacity] = {};
};

}  // namespace tvkdma

#endif  // TVKDMA_UNATTENDED_RUN_WINDOWS_UNATTENDED_SYSTEM_WIN_H_

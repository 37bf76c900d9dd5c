// The run for installers from its arguments to its exit code: the checker's run with the
// question answered no, in a log of its own, judged by what it did; or the fleet summary.
#ifndef TVKDMA_UNATTENDED_RUN_UNATTENDED_RUN_H_
#define TVKDMA_UNATTENDED_RUN_UNATTENDED_RUN_H_

#include "checker/checker_run.h"
#include "checker/platform_operations.h"
#include "checker/text_io.h"
#include "unattended/log/log_header.h"
#include "unattended/log/log_target.h"
#include "unattended/summary/folder_visitor.h"

namespace tvkdma {

// What the run for installers needs of the system beyond the checker's operations.
class UnattendedSystem {
 public:
  // Takes FILE, or the default log for null, as the log when it may be written, and from then
  // on sends the run's output to it as well as to the console.
  virtual LogRefusal OpenLog(const wchar_t* file) = 0;
  // The log's path as the system resolved it (as given when it could not), for a refusal.
  virtual const wchar_t* LogPath() = 0;
  // True once a write to the log has failed; nothing more is then written to it.
  virtual bool LogWriteFailed() = 0;
  // Leaves the log empty and out of the output: its first line could not be written.
  virtual void AbandonLog() = 0;
  // Closes the log; true when every write to it and the close went through.
  virtual bool FinishLog() = 0;

  virtual RunTime CurrentTime() = 0;
  // In the output's code page, in the system's own storage until the next call of either.
  virtual const char* MachineName() = 0;
  virtual const char* InOutputCodePage(const wchar_t* text) = 0;

  // Makes the program's own folder the current directory, so that the tool it starts is never
  // one from the caller's folder.
  virtual bool EnterProgramFolder() = 0;
  // The time limit of the probes: when it passes before it is disarmed, the system appends
  // the verdict that WMI did not answer and ends the process.
  virtual void ArmWmiTimeLimit() = 0;
  virtual void DisarmWmiTimeLimit() = 0;
  // Called as the management tool is about to start: an abnormal end from here on may have
  // left the update applied.
  virtual void UpdateBeginning() = 0;

  // Hands every file of `folder` (not its subfolders) to `visitor`; false when the folder
  // cannot be read.
  virtual bool VisitFolder(const wchar_t* folder, FolderVisitor& visitor) = 0;

 protected:
  ~UnattendedSystem() = default;
};

// The fleet summary's exit codes beside 6 for its arguments: whether any machine needs
// attention, or the folder cannot be read.
inline constexpr int kSummaryAllKnownSafe = 0;
inline constexpr int kSummaryNeedsAttention = 1;
inline constexpr int kSummaryFolderUnreadable = 8;

// The whole program. `out` is the console (and the log, once the system has joined it);
// `errors` takes only the fleet summary's count of what it read. `version` goes into the log's
// header line.
int RunUnattended(Arguments arguments, const char* version, UnattendedSystem& system, PlatformOperations& platform,
                  TextOutput& out, TextOutput& errors);

}  // namespace tvkdma

#endif  // TVKDMA_UNATTENDED_RUN_UNATTENDED_RUN_H_

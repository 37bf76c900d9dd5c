// What the run for installers needs of the system beyond the checker's operations, in four
// small parts: its log, the facts it writes, the guards around the run, and the folder walk.
#ifndef TVKDMA_UNATTENDED_RUN_UNATTENDED_SYSTEM_H_
#define TVKDMA_UNATTENDED_RUN_UNATTENDED_SYSTEM_H_

#include <cstddef>
#include <optional>
#include <string_view>

#include "unattended/log/log_header.h"
#include "unattended/log/run_log.h"
#include "unattended/summary/fleet_summary.h"
#include "unattended/run/verdict.h"
#include "unattended/summary/folder_visitor.h"

namespace tvkdma {

// The moment and the names that the run writes.
class SystemFacts {
 public:
  virtual RunTime CurrentTime() = 0;
  // When the system last started, in UTC, to the second; nothing when that cannot be read.
  virtual std::optional<RunTime> BootTime() = 0;
  // In the output's code page, in the system's own storage until the next call of either.
  virtual const char* MachineName() = 0;
  virtual const char* InOutputCodePage(const wchar_t* text) = 0;
  // The double-byte letters of the output's code page (null for one of single bytes).
  virtual LeadBytePredicate LeadBytes() = 0;

 protected:
  ~SystemFacts() = default;
};

// Room for the lines that the time limit writes before its verdict: the remembered update's
// line and its undo.
inline constexpr std::size_t kExpiryLinesLimit = 512;

// Where the run stands and how long its probes may take.
class RunGuard {
 public:
  // Makes the program's own folder the current directory, so that the tool it starts is never
  // one from the caller's folder.
  virtual bool EnterProgramFolder() = 0;
  // The time limit of the probes: when it passes before it is disarmed, the system appends
  // `linesBefore` (at most kExpiryLinesLimit - 1 bytes) and `onExpiry` (WMI did not answer,
  // what the values read before WMI give, or the verdict about the remembered update) and
  // ends the process with its code.
  virtual void ArmWmiTimeLimit(const StatedVerdict& onExpiry, std::string_view linesBefore) = 0;
  virtual void DisarmWmiTimeLimit() = 0;
  // Called as the management tool is about to start: an abnormal end from here on may have
  // left the update applied.
  virtual void UpdateBeginning() = 0;

 protected:
  ~RunGuard() = default;
};

struct UnattendedSystem {
  RunLog& log;
  SystemFacts& facts;
  RunGuard& guard;
  FolderWalk& folders;
};

}  // namespace tvkdma

#endif  // TVKDMA_UNATTENDED_RUN_UNATTENDED_SYSTEM_H_

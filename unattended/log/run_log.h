// The log of a run for installers, as the run sees it.
#ifndef TVKDMA_UNATTENDED_LOG_RUN_LOG_H_
#define TVKDMA_UNATTENDED_LOG_RUN_LOG_H_

#include "unattended/log/log_target.h"

namespace tvkdma {

class RunLog {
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

 protected:
  ~RunLog() = default;
};

}  // namespace tvkdma

#endif  // TVKDMA_UNATTENDED_LOG_RUN_LOG_H_

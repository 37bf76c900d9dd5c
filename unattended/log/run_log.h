// The log of a run for installers, as the run sees it.
#ifndef TVKDMA_UNATTENDED_LOG_RUN_LOG_H_
#define TVKDMA_UNATTENDED_LOG_RUN_LOG_H_

#include <cstddef>
#include <string_view>

#include "unattended/log/log_target.h"

namespace tvkdma {

// The most of an earlier log that a run reads back: as much as the fleet summary takes for a log.
inline constexpr std::size_t kEarlierLogLimit = 64 * 1024;

class RunLog {
 public:
  // Takes FILE, or the default log for null, as the log when it may be written, and from then
  // on sends the run's output to it as well as to the console.
  virtual LogRefusal OpenLog(const wchar_t* file) = 0;
  // The text of the file that the open log replaced, as it was before it was emptied: at most
  // kEarlierLogLimit bytes (a longer file is no log that the run remembers), empty for a new or
  // an empty file. It stays until the run ends.
  virtual std::string_view EarlierLog() = 0;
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

// The output of the run for installers: the console and, once joined, the log, the same text
// in both with CR LF line ends, as the checker's C runtime writes them. Every write goes
// through one lock, so that a verdict from the time limit or the exception filter never
// interleaves with the run's own text.
#ifndef TVKDMA_UNATTENDED_LOG_RUN_OUTPUT_WIN_H_
#define TVKDMA_UNATTENDED_LOG_RUN_OUTPUT_WIN_H_

#include <windows.h>

#include <cstddef>

#include "checker/text_io.h"
#include "owners/critical_section_win.h"
#include "owners/scoped_handle_win.h"
#include "unattended/run/verdict.h"

namespace tvkdma {

class RunOutput final : public TextOutput {
 public:
  // `console` may be null or invalid: a run without a console writes its log alone.
  explicit RunOutput(HANDLE console) : console_(console) {}
  RunOutput(const RunOutput&) = delete;
  RunOutput& operator=(const RunOutput&) = delete;

  // Held until Flush, or until the buffer is full.
  void Write(const char* text, std::size_t length) override;
  void Flush() override;

  void JoinLog(ScopedHandle log);
  // Takes the log out of the output and hands it back.
  ScopedHandle LeaveLog();
  // True once a write to the log failed; nothing more is written to it then, so that the log
  // holds the run's text up to where it was cut, and nothing after a gap.
  bool LogWriteFailed();

  // For the paths that end the run from outside its course (the time limit, the exception
  // filter): appends the verdict, says so when the log is incomplete, and ends the process
  // with the verdict's code at once, whatever the other threads are doing.
  [[noreturn]] void EndProcess(Verdict verdict);

  CriticalSection& lock() { return lock_; }

 private:
  void WriteOut();

  CriticalSection lock_;
  HANDLE console_;
  ScopedHandle log_;
  bool logWriteFailed_ = false;
  // Each line feed takes two bytes here; the checker flushes long before this fills up.
  char buffer_[4096];
  std::size_t used_ = 0;
};

}  // namespace tvkdma

#endif  // TVKDMA_UNATTENDED_LOG_RUN_OUTPUT_WIN_H_

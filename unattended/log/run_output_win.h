// The output of the run for installers: the log, once joined, and the console, the same text
// in both with CR LF line ends, as the checker's C runtime writes them. Every write goes
// through one lock, so that a verdict from the time limit or the exception filter never
// interleaves with the run's own text. The log is written first and at once; the console is
// handed its copy and written by a thread of its own, so that nothing the console does keeps
// the verdict from the log or the process from its end.
#ifndef TVKDMA_UNATTENDED_LOG_RUN_OUTPUT_WIN_H_
#define TVKDMA_UNATTENDED_LOG_RUN_OUTPUT_WIN_H_

#include <windows.h>

#include <cstddef>
#include <string_view>

#include "checker/text_io.h"
#include "owners/critical_section_win.h"
#include "owners/scoped_file_handle_win.h"
#include "unattended/log/console_writer_win.h"
#include "unattended/run/verdict.h"

namespace tvkdma {

class RunOutput final : public TextOutput {
 public:
  // `console` may be null or invalid: a run without a console writes its log alone. A console
  // that takes nothing for `consoleGraceMs` is given up. `write` is WriteFile, for the log
  // and the console; a test may stand in for it.
  RunOutput(HANDLE console, DWORD consoleGraceMs, WriteFunction write = &WriteFile)
      : write_(write), console_(console, consoleGraceMs, write) {}
  RunOutput(const RunOutput&) = delete;
  RunOutput& operator=(const RunOutput&) = delete;

  // Held until Flush, or until the buffer is full.
  void Write(const char* text, std::size_t length) override;
  void Flush() override;

  void JoinLog(ScopedFileHandle log);
  // Takes the log out of the output and hands it back.
  ScopedFileHandle LeaveLog();
  // True once a write to the log failed or wrote nothing; nothing more is written to it then,
  // so that the log holds the run's text up to where it was cut, and nothing after a gap.
  bool LogWriteFailed();

  // Writes what is held, and waits for the console to take it as long as it takes something
  // within the grace period. False when it took nothing for that long: its thread may be stuck
  // in a write, and the process must end without waiting for it (EndProgram).
  bool FinishConsole();

  // For the paths that end the run from outside its course (the time limit, the exception
  // filter): appends the verdict, says so when the log is incomplete, gives the console its
  // grace period and ends the process with the verdict's code, whatever the other threads are
  // doing. The console is written without this lock, so a blocked write never holds it.
  [[noreturn]] void EndProcess(Verdict verdict);
  // The same, with `linesBefore` written before the verdict.
  [[noreturn]] void EndProcess(const StatedVerdict& verdict, std::string_view linesBefore);

  CriticalSection& lock() { return lock_; }

 private:
  void WriteOut();

  CriticalSection lock_;
  WriteFunction write_;
  ScopedFileHandle log_;
  bool logWriteFailed_ = false;
  ConsoleWriter console_;
  // Each line feed takes two bytes here; the checker flushes long before this fills up.
  char buffer_[4096];
  std::size_t used_ = 0;
};

// Ends the process with `code` at once. Not ExitProcess: that would run the DLLs' detach code
// while another thread may be stuck inside one of them, or in a write to the console.
[[noreturn]] void EndProgram(UINT code);

}  // namespace tvkdma

#endif  // TVKDMA_UNATTENDED_LOG_RUN_OUTPUT_WIN_H_

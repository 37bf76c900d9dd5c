// The console's side of the run's output: a thread of its own writes it, so that a console that
// takes nothing (a pipe that nobody drains, a handle that blocks) never holds up the run, its
// log or its end. XP cannot cancel a write that blocks; the thread is left to the end of the
// process instead.
#ifndef TVKDMA_UNATTENDED_LOG_CONSOLE_WRITER_WIN_H_
#define TVKDMA_UNATTENDED_LOG_CONSOLE_WRITER_WIN_H_

#include <windows.h>

#include <cstddef>

#include "owners/critical_section_win.h"
#include "owners/scoped_handle_win.h"

namespace tvkdma {

// WriteFile, or a test's stand-in for it.
using WriteFunction = BOOL(WINAPI*)(HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED);

// Every byte, in as many calls as the system takes; false when a call fails or writes nothing.
bool WriteAll(WriteFunction write, HANDLE handle, const char* bytes, std::size_t length);

class ConsoleWriter {
 public:
  // `console` may be null or invalid: then nothing is written. `graceMs`: how long a console
  // that takes nothing is waited for, at a time.
  ConsoleWriter(HANDLE console, DWORD graceMs, WriteFunction write);
  // Only once the console has taken everything (Drain gave true) or has failed: a thread that
  // is stuck in a write ends with the process, never here.
  ~ConsoleWriter();
  ConsoleWriter(const ConsoleWriter&) = delete;
  ConsoleWriter& operator=(const ConsoleWriter&) = delete;

  // Hands the bytes to the writer thread. When its buffer is full, waits for room as long as
  // the console takes something within the grace period; a console that takes nothing for
  // that long is given nothing more.
  void Give(const char* bytes, std::size_t length);
  // Waits until the console has taken all it was given, on the same terms; true when it has
  // (or when there is no console, or it failed: nothing is left to wait for).
  bool Drain();

 private:
  static DWORD WINAPI Run(void* writer);
  void WriteLoop();
  bool StartThread();
  // Under the lock: waits for the thread's next progress, at most the grace period.
  bool AwaitProgress();

  HANDLE console_;
  DWORD graceMs_;
  WriteFunction write_;
  CriticalSection lock_;
  ScopedHandle dataReady_;  // auto-reset: the thread has bytes to write
  ScopedHandle progress_;   // auto-reset: the thread has written or failed
  ScopedHandle thread_;
  bool givenUp_ = false;   // the console took nothing for the grace period, or failed
  bool failed_ = false;
  bool stopping_ = false;
  // A ring: bytes from head_, used_ of them. The run's whole output fits many times over.
  char ring_[16384];
  std::size_t head_ = 0;
  std::size_t used_ = 0;
};

}  // namespace tvkdma

#endif  // TVKDMA_UNATTENDED_LOG_CONSOLE_WRITER_WIN_H_

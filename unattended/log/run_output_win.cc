#include "unattended/log/run_output_win.h"

#include <utility>

#include "unattended/unattended_wording.h"

namespace tvkdma {
namespace {

// Every byte, in as many calls as the system takes; false when a call fails or writes nothing.
bool WriteAll(HANDLE handle, const char* bytes, std::size_t length) {
  while (length > 0) {
    DWORD written = 0;
    if (WriteFile(handle, bytes, static_cast<DWORD>(length), &written, nullptr) == FALSE || written == 0) {
      return false;
    }
    bytes += written;
    length -= written;
  }
  return true;
}

}  // namespace

void RunOutput::Write(const char* text, std::size_t length) {
  CriticalSectionHold hold(lock_);
  for (std::size_t i = 0; i < length; ++i) {
    if (used_ + 2 > sizeof buffer_) WriteOut();
    if (text[i] == '\n') buffer_[used_++] = '\r';
    buffer_[used_++] = text[i];
  }
}

void RunOutput::Flush() {
  CriticalSectionHold hold(lock_);
  WriteOut();
}

void RunOutput::WriteOut() {
  if (used_ == 0) return;
  // Errors on the console change nothing: the log and the exit code carry the verdict.
  if (console_ != nullptr && console_ != INVALID_HANDLE_VALUE) WriteAll(console_, buffer_, used_);
  if (!log_.empty() && !logWriteFailed_ && !WriteAll(log_.get(), buffer_, used_)) logWriteFailed_ = true;
  used_ = 0;
}

void RunOutput::JoinLog(ScopedHandle log) {
  CriticalSectionHold hold(lock_);
  WriteOut();
  log_ = std::move(log);
  logWriteFailed_ = false;
}

ScopedHandle RunOutput::LeaveLog() {
  CriticalSectionHold hold(lock_);
  WriteOut();
  return std::move(log_);
}

bool RunOutput::LogWriteFailed() {
  CriticalSectionHold hold(lock_);
  return logWriteFailed_;
}

void RunOutput::EndProcess(Verdict verdict) {
  lock_.Enter();  // never left: the process ends here
  WriteVerdictLine(verdict, *this);
  WriteOut();
  if (logWriteFailed_) {
    tvkdma::Write(*this, unattended_wording::kLogIncomplete);
    WriteOut();
  }
  // Not ExitProcess: that would run the DLLs' detach code while another thread may be stuck
  // inside one of them.
  const UINT code = static_cast<UINT>(ExitCode(verdict));
  TerminateProcess(GetCurrentProcess(), code);
  ExitProcess(code);
}

}  // namespace tvkdma

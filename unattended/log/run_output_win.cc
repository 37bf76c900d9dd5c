#include "unattended/log/run_output_win.h"

#include <utility>

#include "unattended/unattended_wording.h"

namespace tvkdma {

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
  // The log first: it is the record, and the console may take its time or nothing at all.
  if (!log_.empty() && !logWriteFailed_ && !WriteAll(write_, log_.get(), buffer_, used_)) logWriteFailed_ = true;
  console_.Give(buffer_, used_);
  used_ = 0;
}

void RunOutput::JoinLog(ScopedFileHandle log) {
  CriticalSectionHold hold(lock_);
  WriteOut();
  log_ = std::move(log);
  logWriteFailed_ = false;
}

ScopedFileHandle RunOutput::LeaveLog() {
  CriticalSectionHold hold(lock_);
  WriteOut();
  return std::move(log_);
}

bool RunOutput::LogWriteFailed() {
  CriticalSectionHold hold(lock_);
  return logWriteFailed_;
}

bool RunOutput::FinishConsole() {
  {
    CriticalSectionHold hold(lock_);
    WriteOut();
  }
  return console_.Drain();
}

void RunOutput::EndProcess(Verdict verdict) {
  StatedVerdict stated;
  stated.verdict = verdict;
  EndProcess(stated, std::string_view());
}

void RunOutput::EndProcess(const StatedVerdict& verdict, std::string_view linesBefore) {
  lock_.Enter();  // never left: the process ends here
  Write(linesBefore.data(), linesBefore.size());
  WriteVerdictLine(verdict, *this);
  WriteOut();
  if (logWriteFailed_) {
    tvkdma::Write(*this, unattended_wording::kLogIncomplete);
    WriteOut();
  }
  console_.Drain();
  EndProgram(static_cast<UINT>(ExitCode(verdict.verdict)));
}

void EndProgram(UINT code) {
  TerminateProcess(GetCurrentProcess(), code);
  ExitProcess(code);
}

}  // namespace tvkdma

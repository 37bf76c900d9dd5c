#include "unattended/log/console_writer_win.h"

namespace tvkdma {

bool WriteAll(WriteFunction write, HANDLE handle, const char* bytes, std::size_t length) {
  while (length > 0) {
    DWORD written = 0;
    if (write(handle, bytes, static_cast<DWORD>(length), &written, nullptr) == FALSE || written == 0) return false;
    bytes += written;
    length -= written;
  }
  return true;
}

ConsoleWriter::ConsoleWriter(HANDLE console, DWORD graceMs, WriteFunction write)
    : console_(console == INVALID_HANDLE_VALUE ? nullptr : console), graceMs_(graceMs), write_(write) {}

ConsoleWriter::~ConsoleWriter() {
  if (thread_.empty()) return;
  {
    CriticalSectionHold hold(lock_);
    stopping_ = true;
  }
  SetEvent(dataReady_.get());
  WaitForSingleObject(thread_.get(), INFINITE);
}

bool ConsoleWriter::StartThread() {
  if (!thread_.empty()) return true;
  dataReady_ = ScopedHandle(CreateEventW(nullptr, FALSE, FALSE, nullptr));
  progress_ = ScopedHandle(CreateEventW(nullptr, FALSE, FALSE, nullptr));
  if (dataReady_.empty() || progress_.empty()) return false;
  thread_ = ScopedHandle(CreateThread(nullptr, 0, &ConsoleWriter::Run, this, 0, nullptr));
  return !thread_.empty();
}

bool ConsoleWriter::AwaitProgress() {
  lock_.Leave();
  const DWORD waited = WaitForSingleObject(progress_.get(), graceMs_);
  lock_.Enter();
  return waited == WAIT_OBJECT_0;
}

void ConsoleWriter::Give(const char* bytes, std::size_t length) {
  CriticalSectionHold hold(lock_);
  if (console_ == nullptr || givenUp_ || length == 0) return;
  if (!StartThread()) {
    // Without a thread of its own the console is written here, as a plain program does.
    if (!WriteAll(write_, console_, bytes, length)) givenUp_ = failed_ = true;
    return;
  }
  while (length > 0 && !givenUp_) {
    const std::size_t room = sizeof ring_ - used_;
    if (room == 0) {
      if (!AwaitProgress()) givenUp_ = true;
      continue;
    }
    const std::size_t taken = room < length ? room : length;
    for (std::size_t i = 0; i < taken; ++i) ring_[(head_ + used_ + i) % sizeof ring_] = bytes[i];
    used_ += taken;
    bytes += taken;
    length -= taken;
    SetEvent(dataReady_.get());
  }
}

bool ConsoleWriter::Drain() {
  CriticalSectionHold hold(lock_);
  if (thread_.empty()) return true;
  while (!givenUp_ && used_ > 0) {
    if (!AwaitProgress()) givenUp_ = true;
  }
  // Given up on a console that took nothing: its thread may still be inside a write.
  return !givenUp_ || failed_;
}

DWORD WINAPI ConsoleWriter::Run(void* writer) {
  static_cast<ConsoleWriter*>(writer)->WriteLoop();
  return 0;
}

void ConsoleWriter::WriteLoop() {
  for (;;) {
    const char* chunk = nullptr;
    std::size_t length = 0;
    {
      CriticalSectionHold hold(lock_);
      while (used_ == 0 && !stopping_) {
        lock_.Leave();
        WaitForSingleObject(dataReady_.get(), INFINITE);
        lock_.Enter();
      }
      if (used_ == 0) return;
      // The bytes up to the ring's end at most: Give only adds after them.
      chunk = ring_ + head_;
      length = used_ < sizeof ring_ - head_ ? used_ : sizeof ring_ - head_;
    }
    const bool written = WriteAll(write_, console_, chunk, length);
    {
      CriticalSectionHold hold(lock_);
      head_ = (head_ + length) % sizeof ring_;
      used_ -= length;
      if (!written) {
        // Errors on the console change nothing: the log and the exit code carry the verdict.
        givenUp_ = failed_ = true;
        used_ = 0;
      }
    }
    SetEvent(progress_.get());
    if (!written) return;
  }
}

}  // namespace tvkdma

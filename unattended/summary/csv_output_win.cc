/*
 * Collects text in a fixed buffer, turns each LF into CR LF, and passes it to the handle when full
 * or flushed.
 */
#include "unattended/summary/csv_output_win.h"

namespace tvkdma {

void CsvOutputWin::Write(const char* text, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
    // Room for two bytes, as a line feed becomes a pair.
    if (used_ + 2 > sizeof buffer_) Flush();
    if (text[i] == '\n') buffer_[used_++] = '\r';
    buffer_[used_++] = text[i];
  }
}

void CsvOutputWin::Flush() {
  const char* bytes = buffer_;
  std::size_t left = used_;
  // Emptied even when the output has failed, so that Write still finds room.
  used_ = 0;
  if (left == 0 || failed_) return;
  if (handle_ == nullptr || handle_ == INVALID_HANDLE_VALUE) {
    failed_ = true;
    return;
  }
  while (left > 0) {
    DWORD written = 0;
    if (WriteFile(handle_, bytes, static_cast<DWORD>(left), &written, nullptr) == FALSE || written == 0) {
      failed_ = true;
      return;
    }
    bytes += written;
    left -= written;
  }
}

}  // namespace tvkdma

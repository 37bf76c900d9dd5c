// Standard output for the fleet summary's CSV: written as it fills, with CR LF line ends, and
// a record of whether every byte went through.
#ifndef TVKDMA_UNATTENDED_SUMMARY_CSV_OUTPUT_WIN_H_
#define TVKDMA_UNATTENDED_SUMMARY_CSV_OUTPUT_WIN_H_

#include <windows.h>

#include <cstddef>

#include "unattended/summary/folder_visitor.h"

namespace tvkdma {

class CsvOutputWin final : public SummaryOutput {
 public:
  // `handle` may be null or invalid: then nothing can be written, and the output has failed.
  explicit CsvOutputWin(HANDLE handle) : handle_(handle) {}
  CsvOutputWin(const CsvOutputWin&) = delete;
  CsvOutputWin& operator=(const CsvOutputWin&) = delete;

  void Write(const char* text, std::size_t length) override;
  void Flush() override;
  // True once a write failed or wrote nothing (a full disk, a closed pipe); nothing more is
  // written then.
  bool Failed() override { return failed_; }

 private:
  HANDLE handle_;
  bool failed_ = false;
  char buffer_[4096];
  std::size_t used_ = 0;
};

}  // namespace tvkdma

#endif  // TVKDMA_UNATTENDED_SUMMARY_CSV_OUTPUT_WIN_H_

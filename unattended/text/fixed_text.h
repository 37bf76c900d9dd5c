// Text written into a buffer of its own, for a short text that is copied into a record.
#ifndef TVKDMA_UNATTENDED_TEXT_FIXED_TEXT_H_
#define TVKDMA_UNATTENDED_TEXT_FIXED_TEXT_H_

#include <cstddef>
#include <string_view>

#include "checker/text_io.h"

namespace tvkdma {

// Holds at most N - 1 characters; what is written beyond them is cut.
template <std::size_t N>
class FixedText final : public TextOutput {
 public:
  void Write(const char* text, std::size_t length) override {
    for (std::size_t i = 0; i < length && used_ < N - 1; ++i) text_[used_++] = text[i];
  }
  void Flush() override {}

  std::string_view view() const { return std::string_view(text_, used_); }
  // Into a field of the same capacity, terminated.
  void CopyTo(char (&field)[N]) const {
    for (std::size_t i = 0; i < used_; ++i) field[i] = text_[i];
    field[used_] = '\0';
  }

 private:
  char text_[N] = {};
  std::size_t used_ = 0;
};

}  // namespace tvkdma

#endif  // TVKDMA_UNATTENDED_TEXT_FIXED_TEXT_H_

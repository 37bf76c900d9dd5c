// Text channels over strings. The output knows how much of itself has been flushed; the input
// can watch an output and note what of it was still held back whenever the checker reads: on
// a console the user would then wait in front of a blank screen.
#ifndef TVKDMA_TESTS_STRING_TEXT_IO_H_
#define TVKDMA_TESTS_STRING_TEXT_IO_H_

#include <string>
#include <vector>

#include "checker/text_io.h"

namespace tvkdma::testing {

class StringOutput final : public TextOutput {
 public:
  void Write(const char* text, std::size_t length) override { text_.append(text, length); }
  void Flush() override { flushed_ = text_.size(); }

  const std::string& str() const { return text_; }
  // What was written but not flushed yet.
  std::string Pending() const { return text_.substr(flushed_); }

 private:
  std::string text_;
  std::size_t flushed_ = 0;
};

class StringInput final : public TextInput {
 public:
  explicit StringInput(std::string text, const StringOutput* watched = nullptr)
      : text_(std::move(text)), watched_(watched) {}

  int Peek() override {
    Watch();
    return next_ < text_.size() ? static_cast<unsigned char>(text_[next_]) : kEnd;
  }
  int Take() override {
    Watch();
    return next_ < text_.size() ? static_cast<unsigned char>(text_[next_++]) : kEnd;
  }

  // What the checker left unread.
  std::string Left() const { return text_.substr(next_); }
  int reads() const { return reads_; }
  // The watched output's pending text at each read that found some, in order.
  const std::vector<std::string>& pendingAtReads() const { return pendingAtReads_; }

 private:
  void Watch() {
    ++reads_;
    if (watched_ == nullptr) return;
    const std::string pending = watched_->Pending();
    if (!pending.empty()) pendingAtReads_.push_back(pending);
  }

  std::string text_;
  std::size_t next_ = 0;
  const StringOutput* watched_;
  int reads_ = 0;
  std::vector<std::string> pendingAtReads_;
};

}  // namespace tvkdma::testing

#endif  // TVKDMA_TESTS_STRING_TEXT_IO_H_

// Streams that tell when the checker reads its input or starts the tool while some of what it
// wrote is still held back: on a console the user would then wait in front of a blank screen.
#ifndef TVKDMA_TESTS_WATCHED_STREAMS_H_
#define TVKDMA_TESTS_WATCHED_STREAMS_H_

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace tvkdma::testing {

// Output that knows how much of itself has been flushed.
class FlushRecordingOutput : public std::stringbuf {
 public:
  // What was written but not flushed yet.
  std::string Pending() const { return str().substr(flushed_); }

 protected:
  int sync() override {
    flushed_ = str().size();
    return 0;
  }

 private:
  std::size_t flushed_ = 0;
};

// Input that, at every character the checker looks at, notes what of the output was pending.
class WatchedInput : public std::streambuf {
 public:
  WatchedInput(std::string text, const FlushRecordingOutput& output) : text_(std::move(text)), output_(output) {}

  int reads() const { return reads_; }
  // The pending output at each read that found some, in order.
  const std::vector<std::string>& pendingAtReads() const { return pendingAtReads_; }

 protected:
  int_type underflow() override {
    Watch();
    return next_ < text_.size() ? traits_type::to_int_type(text_[next_]) : traits_type::eof();
  }
  int_type uflow() override {
    Watch();
    return next_ < text_.size() ? traits_type::to_int_type(text_[next_++]) : traits_type::eof();
  }

 private:
  void Watch() {
    ++reads_;
    const std::string pending = output_.Pending();
    if (!pending.empty()) pendingAtReads_.push_back(pending);
  }

  std::string text_;
  std::size_t next_ = 0;
  const FlushRecordingOutput& output_;
  int reads_ = 0;
  std::vector<std::string> pendingAtReads_;
};

}  // namespace tvkdma::testing

#endif  // TVKDMA_TESTS_WATCHED_STREAMS_H_

// The run's text channels over C's standard streams.
#ifndef TVKDMA_CHECKER_STDIO_TEXT_IO_H_
#define TVKDMA_CHECKER_STDIO_TEXT_IO_H_

#include <cstdio>

#include "checker/text_io.h"

namespace tvkdma {

// Writes through the stream's own buffer; what reaches the system and when is the buffer's
// setting, and every Flush.
class StdioOutput final : public TextOutput {
 public:
  explicit StdioOutput(std::FILE* stream) : stream_(stream) {}

  void Write(const char* text, std::size_t length) override;
  void Flush() override;

 private:
  std::FILE* stream_;
};

class StdioInput final : public TextInput {
 public:
  explicit StdioInput(std::FILE* stream) : stream_(stream) {}

  int Peek() override;
  int Take() override;

 private:
  std::FILE* stream_;
};

}  // namespace tvkdma

#endif  // TVKDMA_CHECKER_STDIO_TEXT_IO_H_

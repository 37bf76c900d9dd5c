#include "checker/stdio_text_io.h"

namespace tvkdma {

// Errors in writing are not detected: the run goes on as if the text had been shown.
void StdioOutput::Write(const char* text, std::size_t length) { std::fwrite(text, 1, length, stream_); }

void StdioOutput::Flush() { std::fflush(stream_); }

int StdioInput::Peek() {
  const int c = std::getc(stream_);
  if (c == EOF) return kEnd;
  std::ungetc(c, stream_);
  return c;
}

int StdioInput::Take() {
  const int c = std::getc(stream_);
  return c == EOF ? kEnd : c;
}

}  // namespace tvkdma

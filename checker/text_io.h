// The run's text channels: what it writes and what it reads, as the checker sees them.
#ifndef TVKDMA_CHECKER_TEXT_IO_H_
#define TVKDMA_CHECKER_TEXT_IO_H_

#include <cstddef>
#include <cstring>

namespace tvkdma {

// Where the run's text goes. Write may hold text back; Flush pushes out everything written so
// far, so that it stands on the screen before the run waits for anything.
class TextOutput {
 public:
  virtual void Write(const char* text, std::size_t length) = 0;
  virtual void Flush() = 0;

 protected:
  ~TextOutput() = default;
};

// Where the answers come from, one character at a time.
class TextInput {
 public:
  static constexpr int kEnd = -1;

  // The next character, left in place; kEnd at the end of the input.
  virtual int Peek() = 0;
  // The next character, taken; kEnd at the end of the input.
  virtual int Take() = 0;

 protected:
  ~TextInput() = default;
};

inline void Write(TextOutput& out, const char* text) { out.Write(text, std::strlen(text)); }

}  // namespace tvkdma

#endif  // TVKDMA_CHECKER_TEXT_IO_H_

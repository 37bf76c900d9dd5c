// The command line of a test's helper program, taken word by word: the helpers read a few words
// of their own and start the rest of the line as it is.
#ifndef TVKDMA_TESTS_WINDOWS_UNATTENDED_PROGRAM_COMMAND_LINE_WORD_WIN_H_
#define TVKDMA_TESTS_WINDOWS_UNATTENDED_PROGRAM_COMMAND_LINE_WORD_WIN_H_

namespace tvkdma::testing {

// The line past its next word, which may be quoted, and the blanks after it.
inline wchar_t* SkipWord(wchar_t* line) {
  if (*line == L'"') {
    ++line;
    while (*line != L'\0' && *line != L'"') ++line;
    if (*line == L'"') ++line;
  }
  while (*line != L'\0' && *line != L' ' && *line != L'\t') ++line;
  while (*line == L' ' || *line == L'\t') ++line;
  return line;
}

}  // namespace tvkdma::testing

#endif  // TVKDMA_TESTS_WINDOWS_UNATTENDED_PROGRAM_COMMAND_LINE_WORD_WIN_H_

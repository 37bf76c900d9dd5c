// Starts a program with its standard output and error on a pipe that nobody reads, as a
// deployment agent that reads its output only at the end, and ends it after a time limit, as a
// deployment tool's time-out does.
//   console_pipe.exe [--full] --end-after MS PROGRAM [ARGUMENTS...]
// --full: the pipe (4 KB) is filled first, by a thread whose write never ends, so that every
// write of the program blocks. The rest of the command line is run as it is. Exits with the
// program's exit code; when it has not ended after MS milliseconds, ends it with 99 and exits
// with that. 90 when the pipe or the program cannot be made.
#include <windows.h>

#include <cwchar>

#include "owners/scoped_handle_win.h"
#include "tests/windows/unattended_program/command_line_word_win.h"

namespace {

using tvkdma::testing::SkipWord;

constexpr int kCannotStart = 90;
constexpr UINT kEndedByTimeOut = 99;

bool StartsWithWord(const wchar_t* line, const wchar_t* word) {
  const std::size_t length = std::wcslen(word);
  return std::wcsncmp(line, word, length) == 0 && (line[length] == L' ' || line[length] == L'\0');
}

DWORD WINAPI FillForEver(void* pipe) {
  static char bytes[1 << 20];
  DWORD written = 0;
  WriteFile(pipe, bytes, sizeof bytes, &written, nullptr);
  return 0;
}

}  // namespace

int main() {
  wchar_t* line = SkipWord(GetCommandLineW());
  bool full = false;
  if (StartsWithWord(line, L"--full")) {
    full = true;
    line = SkipWord(line);
  }
  if (!StartsWithWord(line, L"--end-after")) return kCannotStart;
  line = SkipWord(line);
  const DWORD limit = static_cast<DWORD>(std::wcstoul(line, nullptr, 10));
  line = SkipWord(line);

  SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
  HANDLE reading = nullptr;
  HANDLE writing = nullptr;
  if (!CreatePipe(&reading, &writing, &inherited, 4096)) return kCannotStart;
  const tvkdma::ScopedHandle readEnd(reading);
  const tvkdma::ScopedHandle writeEnd(writing);
  if (full) {
    const tvkdma::ScopedHandle filler(CreateThread(nullptr, 0, FillForEver, writing, 0, nullptr));
    if (filler.empty()) return kCannotStart;
    // Until the filler's write has taken all the pipe holds.
    for (int i = 0; i < 100; ++i) {
      DWORD waiting = 0;
      if (PeekNamedPipe(reading, nullptr, 0, nullptr, &waiting, nullptr) && waiting >= 4096) break;
      Sleep(20);
    }
  }

  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = writing;
  startup.hStdError = writing;
  PROCESS_INFORMATION started = {};
  wchar_t command[32768];
  std::wcsncpy(command, line, 32767);
  command[32767] = L'\0';
  if (!CreateProcessW(nullptr, command, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &started)) {
    return kCannotStart;
  }
  const tvkdma::ScopedHandle process(started.hProcess);
  const tvkdma::ScopedHandle thread(started.hThread);
  if (WaitForSingleObject(process.get(), limit) == WAIT_TIMEOUT) {
    TerminateProcess(process.get(), kEndedByTimeOut);
    WaitForSingleObject(process.get(), INFINITE);
  }
  DWORD code = kCannotStart;
  GetExitCodeProcess(process.get(), &code);
  // The filler's write never ends: the process ends without waiting for it.
  ExitProcess(code);
}

// Holds a file open, sharing reading but not writing, while it runs a command: the file stands
// for a log that an editor or a backup program keeps open. With FILE_HOLDER_SHARING=none it
// shares nothing, not even reading.
//   FILE_HOLDER_PATH=FILE [FILE_HOLDER_SHARING=none] file_holder.exe COMMAND...
// The rest of the command line after the program's own name is run as it is. Exits with the
// command's exit code, or 90 when FILE cannot be opened or the command cannot be started.
#include <windows.h>

#include <cwchar>

#include "owners/scoped_file_handle_win.h"
#include "owners/scoped_handle_win.h"
#include "tests/windows/unattended_program/command_line_word_win.h"

namespace {

constexpr int kHolderFailed = 90;

}  // namespace

int main() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetEnvironmentVariableW(L"FILE_HOLDER_PATH", path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return kHolderFailed;
  wchar_t sharing[8];
  const DWORD sharingLength = GetEnvironmentVariableW(L"FILE_HOLDER_SHARING", sharing, 8);
  const DWORD share = sharingLength > 0 && sharingLength < 8 && std::wcscmp(sharing, L"none") == 0 ? 0 : FILE_SHARE_READ;
  const tvkdma::ScopedFileHandle held(
      CreateFileW(path, GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (held.empty()) return kHolderFailed;

  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started = {};
  if (!CreateProcessW(nullptr, tvkdma::testing::SkipWord(GetCommandLineW()), nullptr, nullptr, TRUE, 0,
                      nullptr, nullptr, &startup, &started)) {
    return kHolderFailed;
  }
  const tvkdma::ScopedHandle process(started.hProcess);
  const tvkdma::ScopedHandle thread(started.hThread);
  WaitForSingleObject(process.get(), INFINITE);
  DWORD code = kHolderFailed;
  GetExitCodeProcess(process.get(), &code);
  return static_cast<int>(code);
}

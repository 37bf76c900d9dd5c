// Holds a file open, sharing reading but not writing, while it runs a command: the file stands
// for a log that an editor or a backup program keeps open. With FILE_HOLDER_SHARING=none it
// shares nothing, not even reading.
//   FILE_HOLDER_PATH=FILE [FILE_HOLDER_SHARING=none] file_holder.exe COMMAND...
// The rest of the command line after the program's own name is run as it is. Exits with the
// command's exit code, or 90 when FILE cannot be opened or the command cannot be started.
#include <windows.h>

#include <cwchar>

#include "owners/scoped_handle_win.h"

namespace {

constexpr int kHolderFailed = 90;

// The command line after the program's own name, which may be quoted.
wchar_t* AfterProgramName(wchar_t* line) {
  if (*line == L'"') {
    ++line;
    while (*line != L'\0' && *line != L'"') ++line;
    if (*line == L'"') ++line;
  }
  while (*line != L'\0' && *line != L' ' && *line != L'\t') ++line;
  while (*line == L' ' || *line == L'\t') ++line;
  return line;
}

}  // namespace

int main() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetEnvironmentVariableW(L"FILE_HOLDER_PATH", path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return kHolderFailed;
  wchar_t sharing[8];
  const DWORD sharingLength = GetEnvironmentVariableW(L"FILE_HOLDER_SHARING", sharing, 8);
  const DWORD share = sharingLength > 0 && sharingLength < 8 && std::wcscmp(sharing, L"none") == 0 ? 0 : FILE_SHARE_READ;
  const HANDLE opened = CreateFileW(path, GENERIC_READ, share, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (opened == INVALID_HANDLE_VALUE) return kHolderFailed;
  const tvkdma::ScopedHandle held(opened);

  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started = {};
  if (!CreateProcessW(nullptr, AfterProgramName(GetCommandLineW()), nullptr, nullptr, TRUE, 0,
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

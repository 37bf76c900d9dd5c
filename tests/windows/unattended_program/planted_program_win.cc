// A program planted where the script for installers must not look for its tools (as find.exe
// in the current directory, say). When it runs it leaves a file named after itself with
// ".ran" added, which the test's check of the files finds; it then reports success, as the
// real tool would when it finds a text.
#include <windows.h>

#include <cwchar>

#include "owners/scoped_file_handle_win.h"

int main() {
  wchar_t path[MAX_PATH + 8];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return 0;
  std::wcscat(path, L".ran");
  const tvkdma::ScopedFileHandle ran(CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                                 FILE_ATTRIBUTE_NORMAL, nullptr));
  return 0;
}

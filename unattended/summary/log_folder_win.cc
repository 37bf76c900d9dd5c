#include "unattended/summary/log_folder_win.h"

#include <windows.h>

#include <cwchar>
#include <string_view>

#include "owners/scoped_find_handle_win.h"
#include "owners/scoped_handle_win.h"
#include "unattended/summary/fleet_summary.h"
#include "unattended/text/system_text_win.h"

namespace tvkdma {
namespace {

// One more byte than any log holds, so that a larger file shows as one; in the program's
// image as zeros, not on its stack.
char g_fileStart[kLogSizeLimit + 1];

// The file's first bytes; nothing for a file that cannot be read.
std::string_view ReadStart(const wchar_t* path) {
  // Shared with a run that is still writing its log.
  const HANDLE opened = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (opened == INVALID_HANDLE_VALUE) return std::string_view();
  const ScopedHandle file(opened);
  if (GetFileType(file.get()) != FILE_TYPE_DISK) return std::string_view();
  std::size_t length = 0;
  while (length < sizeof g_fileStart) {
    DWORD got = 0;
    if (ReadFile(file.get(), g_fileStart + length, static_cast<DWORD>(sizeof g_fileStart - length), &got,
                 nullptr) == FALSE) {
      return std::string_view();
    }
    if (got == 0) break;
    length += got;
  }
  return std::string_view(g_fileStart, length);
}

}  // namespace

bool VisitLogFolder(const wchar_t* folder, FolderVisitor& visitor) {
  const DWORD attributes = GetFileAttributesW(folder);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return false;
  // The folder's path with a separator: each entry's path and the search pattern follow it.
  PathBuffer prefix = {};
  if (!AppendPath(prefix, folder)) return false;
  const std::size_t length = std::wcslen(prefix);
  const wchar_t last = length == 0 ? L'\0' : prefix[length - 1];
  if (last != L'\\' && last != L'/' && last != L':' && !AppendPath(prefix, L"\\")) return false;
  PathBuffer pattern = {};
  if (!AppendPath(pattern, prefix) || !AppendPath(pattern, L"*")) return false;

  WIN32_FIND_DATAW entry;
  const ScopedFindHandle search(FindFirstFileW(pattern, &entry));
  // A drive's root that holds nothing has not even "." and "..".
  if (search.empty()) return GetLastError() == ERROR_FILE_NOT_FOUND;
  char name[kFileNameLimit + 1];
  do {
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
    PathBuffer path = {};
    const bool whole = AppendPath(path, prefix) && AppendPath(path, entry.cFileName);
    ToAnsiCodePage(entry.cFileName, name, sizeof name);
    visitor.VisitFile(name, whole ? ReadStart(path) : std::string_view());
  } while (FindNextFileW(search.get(), &entry) != FALSE);
  return GetLastError() == ERROR_NO_MORE_FILES;
}

}  // namespace tvkdma

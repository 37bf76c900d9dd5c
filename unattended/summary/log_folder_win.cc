#include "unattended/summary/log_folder_win.h"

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

struct FileStart {
  FileAccess access = FileAccess::Read;
  std::string_view text;
};

FileAccess AccessAfterFailedOpen(DWORD error) {
  switch (error) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return FileAccess::HeldOpen;
    case ERROR_ACCESS_DENIED:
      return FileAccess::AccessDenied;
    default:
      return FileAccess::CannotOpen;
  }
}

// The file's first bytes, or why they cannot be had.
FileStart ReadStart(const wchar_t* path) {
  // Shared with a run that is still writing its log.
  const HANDLE opened = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (opened == INVALID_HANDLE_VALUE) return FileStart{AccessAfterFailedOpen(GetLastError()), {}};
  const ScopedHandle file(opened);
  if (GetFileType(file.get()) != FILE_TYPE_DISK) return FileStart{FileAccess::NotOnDisk, {}};
  std::size_t length = 0;
  while (length < sizeof g_fileStart) {
    DWORD got = 0;
    if (ReadFile(file.get(), g_fileStart + length, static_cast<DWORD>(sizeof g_fileStart - length), &got,
                 nullptr) == FALSE) {
      return FileStart{FileAccess::ReadFailed, {}};
    }
    if (got == 0) break;
    length += got;
  }
  return FileStart{FileAccess::Read, std::string_view(g_fileStart, length)};
}

// `text` (of `length` characters) in the ANSI code page when the code page holds each of its
// letters as itself; the bytes written, or 0.
int ExactlyInCodePage(const wchar_t* text, int length, char* narrow, int capacity) {
  BOOL lacking = FALSE;
  const int written = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text, length, narrow, capacity, nullptr,
                                          &lacking);
  return lacking == FALSE ? written : 0;
}

// "<U+XXXX>", at least four hexadecimal digits; gives its length.
int WriteCodePoint(unsigned long point, char (&piece)[16]) {
  int digits = 4;
  while (digits < 6 && (point >> (4 * digits)) != 0) ++digits;
  int length = 0;
  for (char c : {'<', 'U', '+'}) piece[length++] = c;
  for (int i = digits - 1; i >= 0; --i) piece[length++] = "0123456789ABCDEF"[(point >> (4 * i)) & 0xF];
  piece[length++] = '>';
  return length;
}

bool IsHighSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Each letter that the code page holds as itself, the others as <U+XXXX>.
void WithLackingLettersWritten(const wchar_t* name, char* narrow, std::size_t capacity) {
  std::size_t used = 0;
  for (const wchar_t* c = name; *c != L'\0'; ++c) {
    const int units = IsHighSurrogate(c[0]) && IsLowSurrogate(c[1]) ? 2 : 1;
    char piece[16];
    int length = ExactlyInCodePage(c, units, piece, static_cast<int>(sizeof piece));
    if (length <= 0) {
      const unsigned long point =
          units == 2 ? 0x10000ul + ((static_cast<unsigned long>(c[0]) - 0xD800) << 10) + (c[1] - 0xDC00) : c[0];
      length = WriteCodePoint(point, piece);
    }
    if (used + static_cast<std::size_t>(length) >= capacity) break;
    for (int i = 0; i < length; ++i) narrow[used++] = piece[i];
    c += units - 1;
  }
  narrow[used] = '\0';
}

bool IsDotEntry(const wchar_t* name) {
  return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

class Walk {
 public:
  Walk(FolderVisitor& visitor, const FolderListing& listing) : visitor_(visitor), listing_(listing) {}

  // The entries of the folder `prefix` names (it ends with a separator), their names in the
  // rows after `shownPrefix`. `depth` 0 is the folder given, 1 a subfolder of it.
  bool List(const PathBuffer& prefix, std::string_view shownPrefix, int depth) {
    PathBuffer pattern = {};
    if (!AppendPath(pattern, prefix) || !AppendPath(pattern, L"*")) return false;
    WIN32_FIND_DATAW entry;
    const ScopedFindHandle search(listing_.findFirst(pattern, &entry));
    if (search.empty()) {
      // A drive's root that holds nothing has not even "." and "..".
      if (GetLastError() == ERROR_FILE_NOT_FOUND) return true;
      if (depth == 0) return false;
      visitor_.VisitFile(Shown(shownPrefix, nullptr), FileAccess::FolderUnreadable, std::string_view());
      return true;
    }
    do {
      if (IsDotEntry(entry.cFileName)) continue;
      PathBuffer path = {};
      const bool whole = AppendPath(path, prefix) && AppendPath(path, entry.cFileName);
      const bool folder = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
      char name[kFileNameLimit + 1];
      EntryNameInCodePage(entry, name, sizeof name);
      if (folder && depth > 0) {
        visitor_.SkipFolder(Shown(shownPrefix, name));
      } else if (folder) {
        if (!whole || !AppendPath(path, L"\\")) {
          visitor_.VisitFile(name, FileAccess::FolderUnreadable, std::string_view());
        } else if (!List(path, name, depth + 1)) {
          return false;
        }
      } else {
        const FileStart start = whole ? ReadStart(path) : FileStart{FileAccess::CannotOpen, {}};
        visitor_.VisitFile(Shown(shownPrefix, name), start.access, start.text);
      }
    } while (listing_.findNext(search.get(), &entry) != FALSE);
    return GetLastError() == ERROR_NO_MORE_FILES;
  }

 private:
  // "subfolder\name", or the name alone in the folder given; the subfolder alone for null.
  std::string_view Shown(std::string_view shownPrefix, const char* name) {
    std::size_t used = 0;
    const auto append = [&](std::string_view part) {
      for (char c : part) {
        if (used < kFileNameLimit) shown_[used++] = c;
      }
    };
    append(shownPrefix);
    if (name != nullptr) {
      if (!shownPrefix.empty()) append("\\");
      append(name);
    }
    return std::string_view(shown_, used);
  }

  FolderVisitor& visitor_;
  const FolderListing& listing_;
  char shown_[kFileNameLimit];
};

}  // namespace

void EntryNameInCodePage(const WIN32_FIND_DATAW& entry, char* narrow, std::size_t capacity) {
  if (capacity == 0) return;
  const int room = static_cast<int>(capacity);
  if (ExactlyInCodePage(entry.cFileName, -1, narrow, room) > 0) return;
  if (entry.cAlternateFileName[0] != L'\0' && ExactlyInCodePage(entry.cAlternateFileName, -1, narrow, room) > 0) {
    return;
  }
  WithLackingLettersWritten(entry.cFileName, narrow, capacity);
}

bool VisitLogFolder(const wchar_t* folder, FolderVisitor& visitor, const FolderListing& listing) {
  const DWORD attributes = GetFileAttributesW(folder);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return false;
  // The folder's path with a separator: each entry's path and the search pattern follow it.
  PathBuffer prefix = {};
  if (!AppendPath(prefix, folder)) return false;
  const std::size_t length = std::wcslen(prefix);
  const wchar_t last = length == 0 ? L'\0' : prefix[length - 1];
  if (last != L'\\' && last != L'/' && last != L':' && !AppendPath(prefix, L"\\")) return false;
  Walk walk(visitor, listing);
  return walk.List(prefix, std::string_view(), 0);
}

}  // namespace tvkdma

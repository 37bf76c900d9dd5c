#include "unattended/text/system_text_win.h"

#include <cstring>
#include <cwchar>

namespace tvkdma {
namespace {

constexpr DWORD kCapacity = static_cast<DWORD>(kPathCapacity);

// A length from a function that gives the size it needs when the buffer is too small.
bool Fits(DWORD length) { return length > 0 && length < kCapacity; }

}  // namespace

bool ResolveFullPath(const wchar_t* path, PathBuffer& full) {
  return Fits(GetFullPathNameW(path, kCapacity, full, nullptr));
}

bool ReadProgramFolder(PathBuffer& folder) {
  // A path cut at the buffer's end fills it: then it is not whole.
  DWORD length = GetModuleFileNameW(nullptr, folder, kCapacity);
  if (!Fits(length) || length == kCapacity - 1) return false;
  length = static_cast<DWORD>(PlainPathForm(folder));
  for (DWORD i = length; i > 0; --i) {
    if (folder[i - 1] == L'\\' || folder[i - 1] == L'/') {
      folder[i] = L'\0';
      return true;
    }
  }
  return false;
}

std::size_t PlainPathForm(wchar_t* path) {
  // SetCurrentDirectoryW refuses a folder in the Win32 file namespace. A program started from
  // a share may be named \\?\UNC\server\share\...; Wine names it UNC\server\share\... (its
  // system's own form less the \??\), which reads as a relative path. Both are
  // \\server\share\... in their plain form.
  const std::size_t length = std::wcslen(path);
  std::size_t cut = 0;
  if (std::wcsncmp(path, L"\\\\?\\UNC\\", 8) == 0) {
    cut = 6;  // "\\?\UN", and the C becomes the second backslash of "\\server"
  } else if (std::wcsncmp(path, L"UNC\\", 4) == 0) {
    cut = 2;  // "UN"
  } else if (std::wcsncmp(path, L"\\\\?\\", 4) == 0 && path[4] != L'\0' && path[5] == L':') {
    cut = 4;
  }
  if (cut == 0) return length;
  if (cut != 4) path[cut] = L'\\';
  std::wmemmove(path, path + cut, length - cut + 1);
  return length - cut;
}

void StripEnclosingQuotes(wchar_t* text) {
  std::size_t length = std::wcslen(text);
  if (length > 0 && text[length - 1] == L'"') text[--length] = L'\0';
  if (text[0] == L'"') std::wmemmove(text, text + 1, length);
}

bool AppendPath(PathBuffer& buffer, const wchar_t* text) {
  const std::size_t length = std::wcslen(buffer);
  const std::size_t added = std::wcslen(text);
  if (length + added >= kPathCapacity) return false;
  std::wmemcpy(buffer + length, text, added + 1);
  return true;
}

void ToAnsiCodePage(const wchar_t* text, char* narrow, std::size_t capacity) {
  if (capacity == 0) return;
  const int written = WideCharToMultiByte(CP_ACP, 0, text, -1, narrow, static_cast<int>(capacity), nullptr, nullptr);
  if (written > 0) return;
  // Too long: the longest start that fits with the mark and the terminator, then the mark. The
  // start is found by its length in wide characters, never between the two halves of a pair.
  const std::size_t markLength = std::strlen(kCutMark);
  if (capacity <= markLength) {
    std::memcpy(narrow, kCutMark, capacity - 1);
    narrow[capacity - 1] = '\0';
    return;
  }
  const int room = static_cast<int>(capacity - markLength - 1);
  auto narrowLength = [text](std::size_t wide) {
    return WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(wide), nullptr, 0, nullptr, nullptr);
  };
  std::size_t fits = 0;
  std::size_t tooLong = std::wcslen(text) + 1;
  while (tooLong - fits > 1) {
    const std::size_t middle = fits + (tooLong - fits) / 2;
    if (narrowLength(middle) <= room) {
      fits = middle;
    } else {
      tooLong = middle;
    }
  }
  if (fits > 0 && text[fits - 1] >= 0xD800 && text[fits - 1] <= 0xDBFF) --fits;
  const int cut = fits == 0 ? 0
                            : WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(fits), narrow, room, nullptr, nullptr);
  std::memcpy(narrow + cut, kCutMark, markLength + 1);
}

}  // namespace tvkdma

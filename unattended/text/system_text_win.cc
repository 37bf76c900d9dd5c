#include "unattended/text/system_text_win.h"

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
  const DWORD length = GetModuleFileNameW(nullptr, folder, kCapacity);
  if (!Fits(length) || length == kCapacity - 1) return false;
  for (DWORD i = length; i > 0; --i) {
    if (folder[i - 1] == L'\\' || folder[i - 1] == L'/') {
      folder[i] = L'\0';
      return true;
    }
  }
  return false;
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
  // Too long: as much as fits, then the terminator.
  const int cut = WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(std::wcslen(text)), narrow,
                                      static_cast<int>(capacity - 1), nullptr, nullptr);
  narrow[cut > 0 ? cut : 0] = '\0';
}

}  // namespace tvkdma

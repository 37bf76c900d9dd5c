// What the stand-in management tool writes into its record and the launcher's tests compare it
// with: text as UTF-8, the current directory, and the mark of the section a test offers the tool
// to inherit.
#ifndef TVKDMA_TESTS_WINDOWS_LAUNCHER_RECORD_TEXT_WIN_H_
#define TVKDMA_TESTS_WINDOWS_LAUNCHER_RECORD_TEXT_WIN_H_

#include <windows.h>

#include <cstddef>
#include <string>

namespace tvkdma_test {

// The start of a section that a test makes inheritable, so that a tool that did inherit it
// can tell it from any other handle of the same value.
constexpr char kInheritanceMark[] = "tvkdma: a handle of the caller's";

// Empty when the text cannot be converted.
inline std::string ToUtf8(const std::wstring& text) {
  if (text.empty()) return std::string();
  const int length = static_cast<int>(text.size());
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return std::string();
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), length, &bytes[0], size, nullptr, nullptr);
  return bytes;
}

// Empty when it does not fit MAX_PATH.
inline std::wstring CurrentDirectory() {
  wchar_t directory[MAX_PATH + 1];
  const DWORD length = GetCurrentDirectoryW(MAX_PATH + 1, directory);
  if (length == 0 || length > MAX_PATH) return std::wstring();
  return std::wstring(directory, length);
}

}  // namespace tvkdma_test

#endif  // TVKDMA_TESTS_WINDOWS_LAUNCHER_RECORD_TEXT_WIN_H_

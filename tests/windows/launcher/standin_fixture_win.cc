#include "standin_fixture_win.h"

#include <string>

#include "owners/scoped_handle_win.h"

namespace tvkdma_test {

std::string ToUtf8(const std::wstring& text) {
  if (text.empty()) return std::string();
  const int length = static_cast<int>(text.size());
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  if (size > 0) WideCharToMultiByte(CP_UTF8, 0, text.data(), length, &bytes[0], size, nullptr, nullptr);
  return bytes;
}

std::wstring CurrentDirectory() {
  wchar_t directory[MAX_PATH + 1];
  const DWORD length = GetCurrentDirectoryW(MAX_PATH + 1, directory);
  return std::wstring(directory, length <= MAX_PATH ? length : 0);
}

StandinEnvironment::StandinEnvironment(DWORD exitCode, DWORD sleepMs)
    : recordPath_(CurrentDirectory() + L"\\record.txt") {
  DeleteFileW(recordPath_.c_str());
  SetEnvironmentVariableW(L"HWCONTROL_STANDIN_RECORD", recordPath_.c_str());
  SetEnvironmentVariableW(L"HWCONTROL_STANDIN_EXIT_CODE", std::to_wstring(exitCode).c_str());
  SetEnvironmentVariableW(L"HWCONTROL_STANDIN_SLEEP_MS", std::to_wstring(sleepMs).c_str());
}

StandinEnvironment::~StandinEnvironment() {
  SetEnvironmentVariableW(L"HWCONTROL_STANDIN_RECORD", nullptr);
  SetEnvironmentVariableW(L"HWCONTROL_STANDIN_EXIT_CODE", nullptr);
  SetEnvironmentVariableW(L"HWCONTROL_STANDIN_SLEEP_MS", nullptr);
  DeleteFileW(recordPath_.c_str());
}

bool StandinEnvironment::RecordExists() const {
  return GetFileAttributesW(recordPath_.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::string> StandinEnvironment::ReadRecord() const {
  std::vector<std::string> lines;
  const HANDLE opened = CreateFileW(recordPath_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (opened == INVALID_HANDLE_VALUE) return lines;
  tvkdma::ScopedHandle file(opened);
  std::string text;
  char chunk[512];
  DWORD read = 0;
  while (ReadFile(file.get(), chunk, sizeof chunk, &read, nullptr) != FALSE && read != 0) {
    text.append(chunk, read);
  }
  std::size_t begin = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', begin)) {
    lines.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
  if (begin < text.size()) lines.push_back(text.substr(begin));
  return lines;
}

ScopedCurrentDirectory::ScopedCurrentDirectory(const std::wstring& directory)
    : previous_(CurrentDirectory()) {
  CreateDirectoryW(directory.c_str(), nullptr);
  SetCurrentDirectoryW(directory.c_str());
}

ScopedCurrentDirectory::~ScopedCurrentDirectory() { SetCurrentDirectoryW(previous_.c_str()); }

Stopwatch::Stopwatch() { QueryPerformanceCounter(&start_); }

double Stopwatch::Seconds() const {
  LARGE_INTEGER now;
  LARGE_INTEGER frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(now.QuadPart - start_.QuadPart) / static_cast<double>(frequency.QuadPart);
}

}  // namespace tvkdma_test

#include "standin_fixture_win.h"

#include <string>

#include "owners/scoped_file_handle_win.h"

namespace tvkdma_test {

StandinEnvironment::StandinEnvironment(DWORD exitCode, DWORD sleepMs)
    : recordPath_(CurrentDirectory() + L"\\record.txt") {
  // A record from an earlier launch would make RecordExists true before the new tool has written
  // anything.
  DeleteFileW(recordPath_.c_str());
  SetEnvironmentVariableW(L"HWCONTROL_STANDIN_RECORD", recordPath_.c_str());
  SetEnvironmentVariableW(L"HWCONTROL_STANDIN_EXIT_CODE", std::to_wstring(exitCode).c_str());
  SetEnvironmentVariableW(L"HWCONTROL_STANDIN_SLEEP_MS", std::to_wstring(sleepMs).c_str());
}

StandinEnvironment::~StandinEnvironment() {
  SetEnvironmentVariableW(L"HWCONTROL_STANDIN_RECORD", nullptr);
  SetEnvironmentVariableW(L"HWCONTROL_STANDIN_EXIT_CODE", nullptr);
  SetEnvironmentVariableW(L"HWCONTROL_STANDIN_SLEEP_MS", nullptr);
  // Set only by OfferSection; left behind, it would add a fourth line to the next case's record.
  SetEnvironmentVariableW(L"HWCONTROL_STANDIN_SECTION", nullptr);
  DeleteFileW(recordPath_.c_str());
}

void StandinEnvironment::OfferSection(HANDLE section) const {
  // An inherited handle keeps its value in the child, so the number is enough to find it there.
  const ULONG_PTR value = reinterpret_cast<ULONG_PTR>(section);
  SetEnvironmentVariableW(L"HWCONTROL_STANDIN_SECTION", std::to_wstring(value).c_str());
}

bool StandinEnvironment::RecordExists() const {
  return GetFileAttributesW(recordPath_.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Empty when the record cannot be opened, as while a writer still holds it.
std::vector<std::string> StandinEnvironment::ReadRecord() const {
  std::vector<std::string> lines;
  const tvkdma::ScopedFileHandle file(CreateFileW(recordPath_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.empty()) return lines;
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
  // "a\nb" gives "a" and "b"; "a\n" gives just "a".
  if (begin < text.size()) lines.push_back(text.substr(begin));
  return lines;
}

ScopedCurrentDirectory::ScopedCurrentDirectory(const std::wstring& directory)
    : previous_(CurrentDirectory()) {
  // Fails harmlessly when the directory already exists.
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
  // 15,000,000 ticks at 10,000,000 per second give 1.5.
  return static_cast<double>(now.QuadPart - start_.QuadPart) / static_cast<double>(frequency.QuadPart);
}

}  // namespace tvkdma_test

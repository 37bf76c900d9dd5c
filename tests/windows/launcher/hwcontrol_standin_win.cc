// Stands in for the driver maker's management tool in tests. Controlled by its environment:
//   HWCONTROL_STANDIN_RECORD     Windows path of a file to write, UTF-8, lines ending in LF:
//                                the command line exactly as GetCommandLineW gives it,
//                                "console" or "no console" (GetConsoleWindow), the current directory.
//   HWCONTROL_STANDIN_SLEEP_MS   milliseconds to sleep before exiting (default 0).
//   HWCONTROL_STANDIN_EXIT_CODE  the exit code, unsigned decimal (default 0).
//   HWCONTROL_STANDIN_SECTION    a handle value, decimal, of a section of the caller's that
//                                starts with kInheritanceMark: the record gets a fourth line,
//                                "section inherited" when this process can map that handle and
//                                finds the mark, else "section not inherited".
// The record is written before the sleep, so a test can read it while the tool still runs; a
// tool that slept and was not ended meanwhile appends the line "slept" after its sleep.
#include <windows.h>

#include <cstring>
#include <cwchar>
#include <string>

#include "owners/scoped_handle_win.h"
#include "tests/windows/launcher/record_text_win.h"

namespace {

using tvkdma_test::CurrentDirectory;
using tvkdma_test::ToUtf8;

// The variable's value; empty when it is not set.
std::wstring EnvironmentValue(const wchar_t* name) {
  wchar_t value[32768];
  const DWORD length = GetEnvironmentVariableW(name, value, sizeof value / sizeof value[0]);
  if (length == 0 || length >= sizeof value / sizeof value[0]) return std::wstring();
  return std::wstring(value, length);
}

DWORD EnvironmentNumber(const wchar_t* name) {
  const std::wstring text = EnvironmentValue(name);
  if (text.empty()) return 0;
  return static_cast<DWORD>(std::wcstoul(text.c_str(), nullptr, 10));
}

// Whether the handle value names, in this process, a section that starts with the mark.
bool SectionInherited(const std::wstring& handleValue) {
  const ULONG_PTR value = std::wcstoul(handleValue.c_str(), nullptr, 10);
  const HANDLE section = reinterpret_cast<HANDLE>(value);
  const void* view = MapViewOfFile(section, FILE_MAP_READ, 0, 0, sizeof tvkdma_test::kInheritanceMark);
  if (view == nullptr) return false;
  const bool marked = std::memcmp(view, tvkdma_test::kInheritanceMark, sizeof tvkdma_test::kInheritanceMark) == 0;
  UnmapViewOfFile(view);
  return marked;
}

bool WriteRecord(const std::wstring& path) {
  std::string record = ToUtf8(GetCommandLineW());
  record += '\n';
  record += GetConsoleWindow() != nullptr ? "console" : "no console";
  record += '\n';
  record += ToUtf8(CurrentDirectory());
  record += '\n';
  const std::wstring section = EnvironmentValue(L"HWCONTROL_STANDIN_SECTION");
  if (!section.empty()) {
    record += SectionInherited(section) ? "section inherited" : "section not inherited";
    record += '\n';
  }

  const HANDLE opened = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (opened == INVALID_HANDLE_VALUE) return false;
  tvkdma::ScopedHandle file(opened);
  DWORD written = 0;
  const DWORD size = static_cast<DWORD>(record.size());
  return WriteFile(file.get(), record.data(), size, &written, nullptr) != FALSE && written == size &&
         file.reset();
}

bool AppendSlept(const std::wstring& path) {
  const HANDLE opened = CreateFileW(path.c_str(), FILE_APPEND_DATA, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (opened == INVALID_HANDLE_VALUE) return false;
  tvkdma::ScopedHandle file(opened);
  const char line[] = "slept\n";
  DWORD written = 0;
  return WriteFile(file.get(), line, sizeof line - 1, &written, nullptr) != FALSE && written == sizeof line - 1 &&
         file.reset();
}

}  // namespace

int main() {
  const std::wstring recordPath = EnvironmentValue(L"HWCONTROL_STANDIN_RECORD");
  // A record that cannot be written must not pass for a tool that ran: exit with a code
  // the tests never ask for.
  if (!recordPath.empty() && !WriteRecord(recordPath)) return 97;
  const DWORD sleepMs = EnvironmentNumber(L"HWCONTROL_STANDIN_SLEEP_MS");
  if (sleepMs != 0) {
    Sleep(sleepMs);
    if (!recordPath.empty() && !AppendSlept(recordPath)) return 98;
  }
  ExitProcess(EnvironmentNumber(L"HWCONTROL_STANDIN_EXIT_CODE"));
}

// What the run for installers reads of Windows for the last update under Wine: the boot time
// (Wine's is its server's start, moments before this test) and the earlier log, read whole
// before the log is emptied.
#define DOCTEST_CONFIG_IMPLEMENT_WITH_MAIN
#include <doctest/doctest.h>
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "owners/scoped_file_handle_win.h"
#include "unattended/log/log_file_win.h"
#include "unattended/log/log_header.h"
#include "unattended/run/boot_time_win.h"

namespace tvkdma {
namespace {

// Seconds since 1601, for differences.
std::uint64_t Seconds(const RunTime& time) {
  SYSTEMTIME system = {};
  system.wYear = static_cast<WORD>(time.year);
  system.wMonth = static_cast<WORD>(time.month);
  system.wDay = static_cast<WORD>(time.day);
  system.wHour = static_cast<WORD>(time.hour);
  system.wMinute = static_cast<WORD>(time.minute);
  system.wSecond = static_cast<WORD>(time.second);
  FILETIME file = {};
  REQUIRE(SystemTimeToFileTime(&system, &file) != FALSE);
  return ((static_cast<std::uint64_t>(file.dwHighDateTime) << 32) | file.dwLowDateTime) / 10000000;
}

TEST_CASE("the boot time: read, before now, and the start of this test's system") {
  const std::optional<RunTime> boot = ReadBootTime();
  REQUIRE(boot.has_value());
  SYSTEMTIME now = {};
  GetSystemTime(&now);
  const RunTime current{now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
  CAPTURE(boot->year);
  CAPTURE(boot->hour);
  CAPTURE(boot->minute);
  CAPTURE(boot->second);
  CHECK_FALSE(IsLater(*boot, current));
  // The test's prefix and its server were made moments ago.
  CHECK(Seconds(current) - Seconds(*boot) < 300);
}

// A file of `text` in the test's temporary folder, open for reading and writing.
ScopedFileHandle FileOf(const std::string& text, const wchar_t* name) {
  wchar_t path[MAX_PATH];
  const DWORD length = GetTempPathW(MAX_PATH, path);
  REQUIRE(length > 0);
  REQUIRE(length + std::wstring(name).size() < MAX_PATH);
  std::wstring full = std::wstring(path) + name;
  ScopedFileHandle file(CreateFileW(full.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
  REQUIRE_FALSE(file.empty());
  DWORD written = 0;
  REQUIRE(WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) != FALSE);
  REQUIRE(written == text.size());
  return file;
}

TEST_CASE("an earlier log is read whole from its start, and nothing of a file beyond the limit") {
  struct Case {
    const char* name;
    std::string text;
    bool read;
  };
  const std::string log = "TvkDmaMemoryCheckerUnattended 1.0: run of 2026-12-25 20:30:00 UTC on PC1\r\nreport\r\n";
  const Case cases[] = {
      {"a log", log, true},
      {"empty", "", true},
      // Longer than the first read that judges a header.
      {"a log of 5000 bytes", log + std::string(5000, 'x') + "\r\n", true},
      {"at the limit", std::string(kEarlierLogLimit, 'x'), true},
      {"one byte beyond", std::string(kEarlierLogLimit + 1, 'x'), false},
  };
  for (const Case& c : cases) {
    CAPTURE(c.name);
    const ScopedFileHandle file = FileOf(c.text, L"tvkdma_earlier.log");
    // Wherever the file pointer stands, the text is read from the start.
    SetFilePointer(file.get(), 0, nullptr, FILE_END);
    static EarlierLogText earlier;
    earlier.length = 7;
    ReadEarlierLog(file.get(), earlier);
    CHECK(std::string_view(earlier.bytes, earlier.length) == (c.read ? std::string_view(c.text) : std::string_view()));
  }
}

TEST_CASE("opening an earlier log reads its text back before it is emptied") {
  wchar_t folder[MAX_PATH];
  REQUIRE(GetTempPathW(MAX_PATH, folder) > 0);
  const std::wstring path = std::wstring(folder) + L"tvkdma_opened.log";
  const std::string log = "TvkDmaMemoryCheckerUnattended 1.0: run of 2026-12-25 20:30:00 UTC on PC1\r\nreport\r\n";
  FileOf(log, L"tvkdma_opened.log");
  static EarlierLogText earlier;
  OpenedLog opened = OpenLogFile(path.c_str(), nullptr, 0, &earlier);
  REQUIRE(opened.refusal == LogRefusal::None);
  CHECK(std::string_view(earlier.bytes, earlier.length) == log);
  DWORD high = 0;
  CHECK(GetFileSize(opened.file.get(), &high) == 0);
}

}  // namespace
}  // namespace tvkdma

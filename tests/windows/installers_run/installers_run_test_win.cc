// The Windows pieces of the run for installers, each on its own under Wine: the output to log
// and console, whose writes go through a stand-in for WriteFile here; the log's opening and
// closing; the file identity; text in the ANSI code page; the forms of paths; the error mode.
#define DOCTEST_CONFIG_IMPLEMENT_WITH_MAIN
#include <doctest/doctest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <utility>

#include "owners/scoped_file_handle_win.h"
#include "unattended/log/log_file_win.h"
#include "unattended/log/run_output_win.h"
#include "unattended/run/abnormal_end_win.h"
#include "unattended/run/windows_unattended_system_win.h"
#include "unattended/text/system_text_win.h"

namespace {

// The stand-in for WriteFile: the log's handle and any other (the console) each have a way of
// answering, and what they took is kept here.
enum class Answer { Takes, TakesHalf, Fails, FailsOnce, WritesNothing, Blocks };

struct Device {
  Answer answer = Answer::Takes;
  std::string taken;
  int calls = 0;
};

HANDLE g_log = INVALID_HANDLE_VALUE;
Device g_logDevice;
Device g_console;
HANDLE g_released = nullptr;  // set: a blocked write goes on

BOOL WINAPI StandInWrite(HANDLE handle, LPCVOID bytes, DWORD length, LPDWORD written, LPOVERLAPPED) {
  Device& device = handle == g_log ? g_logDevice : g_console;
  ++device.calls;
  *written = 0;
  switch (device.answer) {
    case Answer::Fails:
      return FALSE;
    case Answer::FailsOnce:
      device.answer = Answer::Takes;
      return FALSE;
    case Answer::WritesNothing:
      return TRUE;
    case Answer::Blocks:
      WaitForSingleObject(g_released, INFINITE);
      break;
    case Answer::TakesHalf:
      if (length > 1) length /= 2;
      break;
    case Answer::Takes:
      break;
  }
  device.taken.append(static_cast<const char*>(bytes), length);
  *written = length;
  return TRUE;
}

// A fresh log file of the test's own, its handle registered as the log's.
tvkdma::ScopedFileHandle FreshLog(const wchar_t* path) {
  tvkdma::ScopedFileHandle file(CreateFileW(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  g_log = file.get();
  g_logDevice = Device();
  g_console = Device();
  return file;
}

void WriteText(tvkdma::RunOutput& out, const char* text) {
  out.Write(text, std::strlen(text));
  out.Flush();
}

const HANDLE kConsole = reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(0x4444));

TEST_CASE("the output: the same text, CR LF, in the log and on the console, in as many writes as they take") {
  tvkdma::RunOutput out(kConsole, 1000, &StandInWrite);
  out.JoinLog(FreshLog(L"output.log"));
  g_logDevice.answer = Answer::TakesHalf;
  g_console.answer = Answer::TakesHalf;
  WriteText(out, "one\ntwo\n");
  CHECK(out.FinishConsole());
  CHECK(g_logDevice.taken == "one\r\ntwo\r\n");
  CHECK(g_console.taken == "one\r\ntwo\r\n");
  CHECK_FALSE(out.LogWriteFailed());
}

// The fleet summary's rows pass the console's buffer many times over: every byte, in order,
// whatever the console takes at a time.
TEST_CASE("the console gets every byte in order, many times its buffer, a little at a time") {
  tvkdma::RunOutput out(kConsole, INFINITE, &StandInWrite);
  FreshLog(L"unused.log");
  g_console.answer = Answer::TakesHalf;
  std::string expected;
  for (int row = 0; row < 3000; ++row) {
    const std::string line = "PC" + std::to_string(row) + ",3,a risky layout is left as it is\n";
    out.Write(line.data(), line.size());
    if (row % 7 == 0) out.Flush();
    expected += line.substr(0, line.size() - 1) + "\r\n";
  }
  CHECK(out.FinishConsole());
  CHECK(expected.size() > 100000);
  CHECK(g_console.taken.size() == expected.size());
  CHECK(g_console.taken == expected);
}

// A log with a hole would look whole: after a write that fails or writes nothing, the log gets
// nothing more, and the run hears of it.
TEST_CASE("a log write that fails or writes nothing stops the log there, and says so") {
  struct Case {
    const char* name;
    Answer answer;
  };
  const Case cases[] = {{"fails", Answer::Fails}, {"fails once", Answer::FailsOnce},
                        {"writes nothing", Answer::WritesNothing}};
  for (const Case& c : cases) {
    CAPTURE(c.name);
    tvkdma::RunOutput out(kConsole, 1000, &StandInWrite);
    out.JoinLog(FreshLog(L"hole.log"));
    WriteText(out, "header\n");
    g_logDevice.answer = c.answer;
    WriteText(out, "lost\n");
    WriteText(out, "after the gap\n");
    CHECK(out.LogWriteFailed());
    CHECK(g_logDevice.taken == "header\r\n");
    CHECK(g_logDevice.calls == 2);
    // The console is given everything regardless.
    CHECK(out.FinishConsole());
    CHECK(g_console.taken == "header\r\nlost\r\nafter the gap\r\n");
  }
}

DWORD WINAPI TakeOutputLock(void* output) {
  const tvkdma::CriticalSectionHold hold(static_cast<tvkdma::RunOutput*>(output)->lock());
  return 0;
}

// XP cannot cancel a write that blocks: the console's writer is left in it, and nothing else
// waits for it longer than the grace period.
TEST_CASE("a console that takes nothing holds neither the log, the output's lock nor the end") {
  const tvkdma::ScopedHandle released(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  g_released = released.get();
  {
    tvkdma::RunOutput out(kConsole, 100, &StandInWrite);
    out.JoinLog(FreshLog(L"blocked.log"));
    g_console.answer = Answer::Blocks;
    WriteText(out, "header\n");
    WriteText(out, "TvkDmaMemoryCheckerUnattended: exit code 0: nothing to do\n");
    CHECK(g_logDevice.taken == "header\r\nTvkDmaMemoryCheckerUnattended: exit code 0: nothing to do\r\n");
    // The lock that the time limit and the exception filter take is free while the console
    // write blocks.
    const tvkdma::ScopedHandle taker(CreateThread(nullptr, 0, TakeOutputLock, &out, 0, nullptr));
    REQUIRE_FALSE(taker.empty());
    CHECK(WaitForSingleObject(taker.get(), 5000) == WAIT_OBJECT_0);
    const DWORD before = GetTickCount();
    CHECK_FALSE(out.FinishConsole());
    CHECK(GetTickCount() - before < 5000);
    // Given up: later text reaches the log at once, the console no more.
    WriteText(out, "more\n");
    CHECK(g_logDevice.taken.size() > 60);
    // The writer goes on before the output goes (here only: the program ends the process).
    SetEvent(released.get());
  }
  CHECK(g_console.taken.substr(0, 8) == "header\r\n");
  CHECK(g_console.taken.find("more") == std::string::npos);
  g_released = nullptr;
}

TEST_CASE("a console that fails is given up at once, and the run's end does not wait for it") {
  tvkdma::RunOutput out(kConsole, 60000, &StandInWrite);
  out.JoinLog(FreshLog(L"failing.log"));
  g_console.answer = Answer::Fails;
  WriteText(out, "header\n");
  CHECK(out.FinishConsole());
  WriteText(out, "more\n");
  CHECK(out.FinishConsole());
  CHECK(g_logDevice.taken == "header\r\nmore\r\n");
  CHECK(g_console.calls == 1);
}

TEST_CASE("no console: the log alone, and nothing to wait for") {
  for (HANDLE console : {static_cast<HANDLE>(nullptr), INVALID_HANDLE_VALUE}) {
    tvkdma::RunOutput out(console, 60000, &StandInWrite);
    out.JoinLog(FreshLog(L"alone.log"));
    WriteText(out, "header\n");
    CHECK(out.FinishConsole());
    CHECK(g_logDevice.taken == "header\r\n");
    CHECK(g_console.calls == 0);
  }
}

std::string FileText(const wchar_t* path) {
  const tvkdma::ScopedFileHandle file(
      CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
  REQUIRE_FALSE(file.empty());
  char bytes[8192];
  DWORD got = 0;
  REQUIRE(ReadFile(file.get(), bytes, sizeof bytes, &got, nullptr));
  return std::string(bytes, got);
}

void MakeFile(const wchar_t* path, const std::string& text) {
  const tvkdma::ScopedFileHandle file(
      CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  REQUIRE_FALSE(file.empty());
  DWORD written = 0;
  REQUIRE(WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr));
}

constexpr char kEarlierHeader[] = "TvkDmaMemoryCheckerUnattended 0.9: run of 2020-01-01 00:00:00 UTC on OLDNAME\r\n";

TEST_CASE("opening the log: which files it takes, and an earlier log is emptied") {
  struct Case {
    const char* name;
    const char* before;  // null: no file
    tvkdma::LogRefusal refusal;
    const char* after;  // what the file holds once a short run has written it
  };
  const std::string longEarlier = std::string(kEarlierHeader) + std::string(5000, 'x') +
                                  "\r\nTvkDmaMemoryCheckerUnattended: exit code 3010: updated\r\n";
  const Case cases[] = {
      {"no file", nullptr, tvkdma::LogRefusal::None, "new run\r\n"},
      {"an empty file", "", tvkdma::LogRefusal::None, "new run\r\n"},
      // The earlier log's tail and its 3010 must not outlive a shorter run.
      {"an earlier log longer than the run", longEarlier.c_str(), tvkdma::LogRefusal::None, "new run\r\n"},
      {"another file", "[boot loader]\r\n", tvkdma::LogRefusal::ForeignFile, "[boot loader]\r\n"},
  };
  for (const Case& c : cases) {
    CAPTURE(c.name);
    const wchar_t* path = L"C:\\work\\opened.log";
    DeleteFileW(path);
    if (c.before != nullptr) MakeFile(path, c.before);
    tvkdma::OpenedLog opened = tvkdma::OpenLogFile(path, nullptr, 0);
    CHECK(opened.refusal == c.refusal);
    CHECK(opened.file.empty() == (c.refusal != tvkdma::LogRefusal::None));
    if (!opened.file.empty()) {
      DWORD written = 0;
      REQUIRE(WriteFile(opened.file.get(), "new run\r\n", 9, &written, nullptr));
      CHECK(opened.file.reset());
    }
    CHECK(FileText(path) == c.after);
  }
}

TEST_CASE("opening the log: a file that the run needs is refused under another name, and left as it was") {
  MakeFile(L"C:\\work\\needed.exe", "");
  tvkdma::FileIdentity identity;
  REQUIRE(tvkdma::IdentityOfPath(L"C:\\work\\needed.exe", identity));
  const tvkdma::OpenedLog opened = tvkdma::OpenLogFile(L"C:\\work\\.\\NEEDED.EXE", &identity, 1);
  CHECK(opened.refusal == tvkdma::LogRefusal::NeededFile);
  CHECK(opened.file.empty());
  CHECK(FileText(L"C:\\work\\needed.exe").empty());
}

// The file index alone is unique only on its own volume.
TEST_CASE("two files are the same only on the same volume with the same index") {
  struct Case {
    tvkdma::FileIdentity a, b;
    bool same;
  };
  const Case cases[] = {
      {{7, 0, 42}, {7, 0, 42}, true},
      {{7, 0, 42}, {8, 0, 42}, false},
      {{7, 0, 42}, {7, 1, 42}, false},
      {{7, 0, 42}, {7, 0, 43}, false},
  };
  for (const Case& c : cases) CHECK(tvkdma::SameFile(c.a, c.b) == c.same);
}

TEST_CASE("finishing the log: true only when every write and the close went through") {
  SUBCASE("all went through") {
    tvkdma::RunOutput out(kConsole, 1000, &StandInWrite);
    tvkdma::WindowsUnattendedSystem system(out, 60000);
    out.JoinLog(FreshLog(L"finished.log"));
    WriteText(out, "header\n");
    CHECK(system.FinishLog());
  }
  SUBCASE("a write failed") {
    tvkdma::RunOutput out(kConsole, 1000, &StandInWrite);
    tvkdma::WindowsUnattendedSystem system(out, 60000);
    out.JoinLog(FreshLog(L"finished.log"));
    g_logDevice.answer = Answer::Fails;
    WriteText(out, "header\n");
    CHECK_FALSE(system.FinishLog());
  }
  SUBCASE("the close failed") {
    tvkdma::RunOutput out(kConsole, 1000, &StandInWrite);
    tvkdma::WindowsUnattendedSystem system(out, 60000);
    // A handle already closed: CloseHandle refuses it, as a close that cannot flush does.
    HANDLE stale = FreshLog(L"finished.log").release();
    REQUIRE(CloseHandle(stale));
    out.JoinLog(tvkdma::ScopedFileHandle(stale));
    CHECK_FALSE(system.FinishLog());
  }
}

TEST_CASE("text in the ANSI code page: whole where it fits, else cut to fit with a mark, never empty") {
  struct Case {
    const wchar_t* text;
    std::size_t capacity;
    const char* expected;
  };
  const Case cases[] = {
      {L"abc", 8, "abc"},
      {L"abcdefg", 8, "abcdefg"},
      {L"abcdefgh", 8, "abcd..."},
      {L"abcdefghijklmnop", 8, "abcd..."},
      {L"", 4, ""},
      {L"abcdef", 4, "..."},
      {L"abcdef", 3, ".."},
      {L"abcdef", 1, ""},
      // A letter that the code page has takes one byte; one that it lacks becomes "?".
      {L"\u00fcber.log", 16, "\xfc" "ber.log"},
      {L"a\u4e00.log", 16, "a?.log"},
      {L"\u00fc\u00fc\u00fc\u00fc\u00fc\u00fc", 6, "\xfc\xfc..."},
      // Never between the two halves of a pair.
      {L"abc\U0001F600defgh", 8, "abc..."},
  };
  for (const Case& c : cases) {
    CAPTURE(c.capacity);
    CAPTURE(c.expected);
    char narrow[32];
    std::memset(narrow, 'X', sizeof narrow);
    tvkdma::ToAnsiCodePage(c.text, narrow, c.capacity);
    CHECK(std::string(narrow) == c.expected);
    CHECK(narrow[c.capacity] == 'X');
  }
  // A path of 2,112 characters into the 2,048 bytes of a refusal's line.
  std::wstring path = L"C:\\work\\" + std::wstring(2100, L'z') + L".log";
  static char line[2048 + 1];
  line[2048] = 'X';
  tvkdma::ToAnsiCodePage(path.c_str(), line, 2048);
  CHECK(std::strlen(line) == 2047);
  CHECK(std::string(line).substr(0, 10) == "C:\\work\\zz");
  CHECK(std::string(line).substr(2044) == "...");
  CHECK(line[2048] == 'X');
}

TEST_CASE("a path in the Win32 file namespace in its plain form, any other as it is") {
  struct Case {
    const wchar_t* path;
    const wchar_t* plain;
  };
  const Case cases[] = {
      {L"\\\\?\\UNC\\server\\share\\kit\\", L"\\\\server\\share\\kit\\"},
      {L"\\\\?\\C:\\kit\\", L"C:\\kit\\"},
      // Wine's name of a program started from a share.
      {L"UNC\\server\\share\\kit\\", L"\\\\server\\share\\kit\\"},
      {L"\\\\server\\share\\kit\\", L"\\\\server\\share\\kit\\"},
      {L"C:\\kit\\", L"C:\\kit\\"},
      {L"\\\\?\\GLOBALROOT\\x", L"\\\\?\\GLOBALROOT\\x"},
      {L"\\\\.\\C:\\kit\\", L"\\\\.\\C:\\kit\\"},
  };
  for (const Case& c : cases) {
    tvkdma::PathBuffer path = {};
    std::wcscpy(path, c.path);
    const std::size_t length = tvkdma::PlainPathForm(path);
    CHECK(std::wstring(path) == c.plain);
    CHECK(length == std::wcslen(c.plain));
  }
}

TEST_CASE("a variable set with quotes: the text they enclose") {
  struct Case {
    const wchar_t* value;
    const wchar_t* meant;
  };
  const Case cases[] = {
      {L"\"C:\\work\\te\"", L"C:\\work\\te"}, {L"\"C:\\work\\te", L"C:\\work\\te"},
      {L"C:\\work\\te\"", L"C:\\work\\te"},   {L"C:\\work\\te", L"C:\\work\\te"},
      {L"\"", L""},                          {L"\"\"", L""},
      {L"C:\\a\"b", L"C:\\a\"b"},
  };
  for (const Case& c : cases) {
    tvkdma::PathBuffer value = {};
    std::wcscpy(value, c.value);
    tvkdma::StripEnclosingQuotes(value);
    CHECK(std::wstring(value) == c.meant);
  }
}

TEST_CASE("the quiet error mode: no critical-error, fault or missing-file dialog") {
  SetErrorMode(0);
  tvkdma::SetQuietErrorMode();
  const UINT mode = SetErrorMode(0);
  CHECK(mode == (SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX));
}

}  // namespace

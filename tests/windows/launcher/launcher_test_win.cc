// The reconfiguration launcher against the stand-in tool, which sits in the current directory.
#define DOCTEST_CONFIG_IMPLEMENT_WITH_MAIN
#include <doctest/doctest.h>
#include <windows.h>
#include <tlhelp32.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "reconfigure/reconfiguration_launcher.h"
#include "owners/scoped_handle_win.h"
#include "standin_fixture_win.h"

namespace {

using tvkdma_test::ScopedCurrentDirectory;
using tvkdma_test::StandinEnvironment;
using tvkdma_test::Stopwatch;

constexpr DWORD kStaleLastError = 14007;  // what COM calls leave behind under Wine
// The limit of the cases whose tool ends at once: far more than a start takes.
constexpr std::uint32_t kLimitMs = 4000;

// The launcher on a thread of its own, so that the test can watch the tool while it runs.
struct BackgroundLaunch {
  std::uint32_t dmaSizeMb;
  std::uint32_t ramSizeMb;
  std::uint32_t timeLimitMs;
  bool result;
};

DWORD WINAPI RunLaunch(void* parameter) {
  BackgroundLaunch* launch = static_cast<BackgroundLaunch*>(parameter);
  SetLastError(kStaleLastError);  // the last-error value is per thread
  launch->result = tvkdma::LaunchReconfiguration(launch->dmaSizeMb, launch->ramSizeMb, launch->timeLimitMs);
  return 0;
}

// The process of the stand-in that this process started; null when there is none.
HANDLE OpenStandinChild() {
  const HANDLE opened = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (opened == INVALID_HANDLE_VALUE) return nullptr;
  tvkdma::ScopedHandle snapshot(opened);
  PROCESSENTRY32W entry;
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more != FALSE;
       more = Process32NextW(snapshot.get(), &entry)) {
    if (entry.th32ParentProcessID == GetCurrentProcessId() &&
        lstrcmpiW(entry.szExeFile, L"hwcontrol.exe") == 0) {
      return OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, entry.th32ProcessID);
    }
  }
  return nullptr;
}

// Starts the tool from the current directory as the launcher does, but with the given handle
// inheritance and creation flags, and waits for it: the control that shows a check can tell.
bool StartToolDirectly(BOOL inheritHandles, DWORD flags) {
  wchar_t commandLine[] = L"hwcontrol.exe";
  STARTUPINFOW startup;
  ZeroMemory(&startup, sizeof startup);
  startup.cb = sizeof startup;
  PROCESS_INFORMATION created;
  if (CreateProcessW(nullptr, commandLine, nullptr, nullptr, inheritHandles, flags, nullptr, nullptr, &startup,
                     &created) == FALSE) {
    return false;
  }
  tvkdma::ScopedHandle process(created.hProcess);
  tvkdma::ScopedHandle thread(created.hThread);
  return WaitForSingleObject(process.get(), 10000) == WAIT_OBJECT_0;
}

// Line `index` of the tool's record, which must have `count` lines.
std::string RecordLine(const StandinEnvironment& tool, std::size_t count, std::size_t index) {
  const std::vector<std::string> record = tool.ReadRecord();
  REQUIRE(record.size() == count);
  return record[index];
}

}  // namespace

TEST_CASE("the tool is given its command line character for character") {
  struct Case {
    std::uint32_t dmaSizeMb;
    std::uint32_t ramSizeMb;
    const char* commandLine;
  };
  const Case cases[] = {
      {0, 0, "hwcontrol.exe modify tvkdma dmasize=0d  ramsize=0d -quiet"},
      {64, 3328, "hwcontrol.exe modify tvkdma dmasize=64d  ramsize=3328d -quiet"},
      {128, 3456, "hwcontrol.exe modify tvkdma dmasize=128d  ramsize=3456d -quiet"},
      {4294967295u, 4294967295u,
       "hwcontrol.exe modify tvkdma dmasize=4294967295d  ramsize=4294967295d -quiet"},
  };
  for (const Case& c : cases) {
    CAPTURE(c.dmaSizeMb);
    CAPTURE(c.ramSizeMb);
    StandinEnvironment tool(0, 0);
    CHECK(tvkdma::LaunchReconfiguration(c.dmaSizeMb, c.ramSizeMb, kLimitMs));
    CHECK(RecordLine(tool, 3, 0) == c.commandLine);
  }
  CHECK(std::string(cases[3].commandLine).size() == 75);
}

TEST_CASE("the tool starts in the caller's current directory") {
  wchar_t modulePath[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, modulePath, MAX_PATH);
  const std::wstring moduleDirectory(modulePath, std::wstring(modulePath, length).rfind(L'\\'));
  // Only meaningful while the program's own folder is elsewhere.
  REQUIRE(lstrcmpiW(moduleDirectory.c_str(), tvkdma_test::CurrentDirectory().c_str()) != 0);

  StandinEnvironment tool(0, 0);
  REQUIRE(tvkdma::LaunchReconfiguration(128, 3456, kLimitMs));
  CHECK(RecordLine(tool, 3, 2) == tvkdma_test::ToUtf8(tvkdma_test::CurrentDirectory()));
}

// Run with a terminal as standard input: only then does Wine give a child a console window.
TEST_CASE("the tool gets no console window" * doctest::test_suite("console")) {
  REQUIRE(GetConsoleWindow() != nullptr);
  StandinEnvironment tool(0, 0);
  // The same start without CREATE_NO_WINDOW shows that the check can tell the two apart.
  REQUIRE(StartToolDirectly(FALSE, 0));
  REQUIRE(RecordLine(tool, 3, 1) == "console");
  REQUIRE(tvkdma::LaunchReconfiguration(128, 3456, kLimitMs));
  CHECK(RecordLine(tool, 3, 1) == "no console");
}

TEST_CASE("the tool inherits none of the caller's handles") {
  // An inheritable section that starts with the mark: a tool given the caller's handles could
  // map it by the handle's value, which the stand-in is told.
  SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
  const tvkdma::ScopedHandle section(
      CreateFileMappingW(INVALID_HANDLE_VALUE, &inheritable, PAGE_READWRITE, 0, 4096, nullptr));
  REQUIRE(section.get() != nullptr);
  void* view = MapViewOfFile(section.get(), FILE_MAP_WRITE, 0, 0, 0);
  REQUIRE(view != nullptr);
  std::memcpy(view, tvkdma_test::kInheritanceMark, sizeof tvkdma_test::kInheritanceMark);
  UnmapViewOfFile(view);

  StandinEnvironment tool(0, 0);
  tool.OfferSection(section.get());
  // The same start with the handles inherited shows that the check can tell the two apart.
  REQUIRE(StartToolDirectly(TRUE, CREATE_NO_WINDOW));
  REQUIRE(RecordLine(tool, 4, 3) == "section inherited");
  REQUIRE(tvkdma::LaunchReconfiguration(128, 3456, kLimitMs));
  CHECK(RecordLine(tool, 4, 3) == "section not inherited");
}

TEST_CASE("an absent tool gives false at once") {
  ScopedCurrentDirectory emptyDirectory(L"without-tool");
  StandinEnvironment tool(0, 0);
  for (const DWORD lastErrorOnEntry : {DWORD{0}, kStaleLastError}) {
    CAPTURE(lastErrorOnEntry);
    const Stopwatch clock;
    SetLastError(lastErrorOnEntry);
    CHECK_FALSE(tvkdma::LaunchReconfiguration(128, 3456, kLimitMs));
    MESSAGE("returned after " << clock.Seconds() << " s");
    CHECK(clock.Seconds() < 3.0);
    CHECK_FALSE(tool.RecordExists());
  }
}

TEST_CASE("a tool that ends by itself gives true whatever its exit code and the last error before") {
  struct Case {
    DWORD exitCode;
    DWORD lastErrorOnEntry;
  };
  // 259 cannot be told from a tool still running, so its termination is asked for too late.
  const Case cases[] = {{0, 0}, {3, 0}, {STILL_ACTIVE, 0}, {0, kStaleLastError}, {3, kStaleLastError},
                        {STILL_ACTIVE, kStaleLastError}};
  for (const Case& c : cases) {
    CAPTURE(c.exitCode);
    CAPTURE(c.lastErrorOnEntry);
    StandinEnvironment tool(c.exitCode, 0);
    const Stopwatch clock;
    SetLastError(c.lastErrorOnEntry);
    CHECK(tvkdma::LaunchReconfiguration(128, 3456, kLimitMs));
    CHECK(tool.RecordExists());
    // Well inside the time limit: the call returns when the tool ends.
    CHECK(clock.Seconds() < 4.0);
  }
}

// The tool runs on its own while the launcher waits on a thread of its own: the launcher's
// result, when it returned, and the tool's exit code, whether it ended by itself or was ended.
struct WatchedLaunch {
  bool result;
  double returnedAfter;
  DWORD toolExitCode;
};

WatchedLaunch LaunchAndWatch(std::uint32_t timeLimitMs, const StandinEnvironment& tool) {
  BackgroundLaunch launch = {128, 3456, timeLimitMs, false};
  const Stopwatch clock;
  tvkdma::ScopedHandle launcher(CreateThread(nullptr, 0, RunLaunch, &launch, 0, nullptr));
  REQUIRE(launcher.get() != nullptr);
  // The tool writes its record first thing; from then on it can be found and watched.
  while (!tool.RecordExists() && clock.Seconds() < 4.0) Sleep(20);
  tvkdma::ScopedHandle standin(OpenStandinChild());
  REQUIRE(standin.get() != nullptr);

  REQUIRE(WaitForSingleObject(launcher.get(), 15000) == WAIT_OBJECT_0);
  WatchedLaunch watched = {launch.result, clock.Seconds(), 1};
  MESSAGE("returned after " << watched.returnedAfter << " s");
  REQUIRE(WaitForSingleObject(standin.get(), 15000) == WAIT_OBJECT_0);
  REQUIRE(GetExitCodeProcess(standin.get(), &watched.toolExitCode) != FALSE);
  return watched;
}

TEST_CASE("a tool still running at the time limit is ended with exit code 0 and gives true") {
  // Left alone, the tool would sleep 10 s and exit with 7; the limit is 1 s.
  StandinEnvironment tool(7, 10000);
  const WatchedLaunch watched = LaunchAndWatch(1000, tool);
  CHECK(watched.result);
  CHECK(watched.returnedAfter > 0.95);
  CHECK(watched.returnedAfter < 9.0);
  CHECK(watched.toolExitCode == 0);
  CHECK(RecordLine(tool, 3, 0) == "hwcontrol.exe modify tvkdma dmasize=128d  ramsize=3456d -quiet");
}

TEST_CASE("a tool that takes long but ends within the time limit is waited for") {
  // 1.5 s of a 4 s limit: the tool ends by itself, with its own code, before the call returns.
  StandinEnvironment tool(7, 1500);
  const WatchedLaunch watched = LaunchAndWatch(4000, tool);
  CHECK(watched.result);
  CHECK(watched.returnedAfter > 1.45);
  CHECK(watched.toolExitCode == 7);
  CHECK(RecordLine(tool, 4, 3) == "slept");
}

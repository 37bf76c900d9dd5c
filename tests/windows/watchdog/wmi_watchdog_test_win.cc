// The WMI time limit of the run for installers under Wine. An expiry ends the process, so each
// case runs in a child process of this program ("--scenario NAME"), with the run's output on
// its standard output: the parent judges the child's exit code and what it wrote.
#define DOCTEST_CONFIG_IMPLEMENT
#include <doctest/doctest.h>
#include <windows.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "checker/text_io.h"
#include "owners/scoped_handle_win.h"
#include "unattended/log/run_output_win.h"
#include "unattended/run/wmi_watchdog_win.h"

namespace {

constexpr char kBefore[] = "the run's text before the probes\r\n";
constexpr char kWentOn[] = "the run went on\r\n";
constexpr char kVerdict[] = "TvkDmaMemoryCheckerUnattended: exit code 10: not judged: WMI did not answer\r\n";

// What a child does with its watchdog, between the text before the probes and the text after.
// Each sleep runs well past a limit that should have passed, or stays well inside one.
struct Scenario {
  const char* name;
  DWORD limitMs;
  void (*steps)(tvkdma::WmiWatchdog& watchdog);
};

const Scenario kScenarios[] = {
    {"expires", 300, [](tvkdma::WmiWatchdog& w) {
       w.Arm();
       Sleep(10000);
     }},
    {"disarmed_in_time", 500, [](tvkdma::WmiWatchdog& w) {
       w.Disarm();  // before any Arm: nothing
       w.Arm();
       Sleep(50);
       w.Disarm();
       w.Disarm();  // a second time: nothing
       Sleep(700);
     }},
    // Armed again 1.2 s into a 2 s limit: the limit still ends the run at 2 s, before the
    // child would go on at 2.6 s (a limit counted from the second Arm would end it at 3.2 s).
    {"armed_twice", 2000, [](tvkdma::WmiWatchdog& w) {
       w.Arm();
       Sleep(1200);
       w.Arm();
       Sleep(1400);
     }},
    // Armed, armed again while it watches, and disarmed; then armed anew at 1 s and disarmed
    // at 2.5 s: the first watch is over, so nothing ends the run at 2 s.
    {"armed_twice_disarmed_armed_again", 2000, [](tvkdma::WmiWatchdog& w) {
       w.Arm();
       Sleep(300);
       w.Arm();
       w.Disarm();
       Sleep(700);
       w.Arm();
       Sleep(1500);
       w.Disarm();
     }},
    {"disarmed_then_armed_again", 300, [](tvkdma::WmiWatchdog& w) {
       w.Arm();
       w.Disarm();
       w.Arm();
       Sleep(10000);
     }},
    // Left armed: going out of scope disarms it.
    {"left_armed", 500, [](tvkdma::WmiWatchdog& w) { w.Arm(); }},
};

int RunScenario(const char* name) {
  for (const Scenario& scenario : kScenarios) {
    if (std::strcmp(scenario.name, name) != 0) continue;
    tvkdma::RunOutput out(GetStdHandle(STD_OUTPUT_HANDLE));
    {
      tvkdma::WmiWatchdog watchdog(out, scenario.limitMs);
      tvkdma::Write(out, "the run's text before the probes\n");
      out.Flush();
      scenario.steps(watchdog);
    }
    Sleep(scenario.limitMs + 300);  // a watch still running would end the process here
    tvkdma::Write(out, "the run went on\n");
    out.Flush();
    return 0;
  }
  return 99;
}

// A child that runs one scenario, its standard output into a file of its own.
class Child {
 public:
  explicit Child(const char* name) : outputPath_(L"watchdog-" + Wide(name) + L".txt") {
    SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
    const HANDLE opened = CreateFileW(outputPath_.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inheritable,
                                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    REQUIRE(opened != INVALID_HANDLE_VALUE);
    const tvkdma::ScopedHandle output(opened);
    wchar_t self[MAX_PATH];
    REQUIRE(GetModuleFileNameW(nullptr, self, MAX_PATH) != 0);
    std::wstring commandLine = L"\"" + std::wstring(self) + L"\" --scenario " + Wide(name);
    STARTUPINFOW startup;
    ZeroMemory(&startup, sizeof startup);
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = output.get();
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION created;
    REQUIRE(CreateProcessW(self, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                           &created) != FALSE);
    process_ = tvkdma::ScopedHandle(created.hProcess);
    tvkdma::ScopedHandle thread(created.hThread);
  }

  // Waits for the child to end.
  DWORD ExitCode() const {
    REQUIRE(WaitForSingleObject(process_.get(), 20000) == WAIT_OBJECT_0);
    DWORD code = 1;
    REQUIRE(GetExitCodeProcess(process_.get(), &code) != FALSE);
    return code;
  }

  std::string Output() const {
    std::string text;
    const HANDLE opened = CreateFileW(outputPath_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    REQUIRE(opened != INVALID_HANDLE_VALUE);
    const tvkdma::ScopedHandle file(opened);
    char buffer[1024];
    DWORD read = 0;
    while (ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr) != FALSE && read != 0) {
      text.append(buffer, read);
    }
    return text;
  }

 private:
  static std::wstring Wide(const char* ascii) { return std::wstring(ascii, ascii + std::strlen(ascii)); }

  std::wstring outputPath_;
  tvkdma::ScopedHandle process_;
};

}  // namespace

TEST_CASE("the time limit ends the run with 10 and its verdict, unless it is disarmed in time") {
  struct Case {
    const char* scenario;
    DWORD exitCode;
    std::string output;
  };
  const Case cases[] = {
      {"expires", 10, std::string(kBefore) + kVerdict},
      {"disarmed_in_time", 0, std::string(kBefore) + kWentOn},
      {"armed_twice", 10, std::string(kBefore) + kVerdict},
      {"armed_twice_disarmed_armed_again", 0, std::string(kBefore) + kWentOn},
      {"disarmed_then_armed_again", 10, std::string(kBefore) + kVerdict},
      {"left_armed", 0, std::string(kBefore) + kWentOn},
  };
  // All at once: each waits out limits of its own.
  std::vector<std::unique_ptr<Child>> children;
  for (const Case& c : cases) children.push_back(std::make_unique<Child>(c.scenario));
  for (std::size_t i = 0; i < children.size(); ++i) {
    const std::string scenario = cases[i].scenario;
    CAPTURE(scenario);
    const DWORD exitCode = children[i]->ExitCode();
    CHECK(exitCode == cases[i].exitCode);
    CHECK(children[i]->Output() == cases[i].output);
  }
}

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--scenario") == 0) return RunScenario(argv[2]);
  return doctest::Context(argc, argv).run();
}

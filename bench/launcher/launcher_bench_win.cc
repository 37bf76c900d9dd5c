// Times the launcher against a plain start-and-wait of the same tool, which sits in the current
// directory: for a tool that exits at once, the launcher should add at most 50 ms; for one that
// hangs, the call should return 5.0 to 5.5 s after it began (the released programs' limit).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "programs/run_limits.h"
#include "reconfigure/reconfiguration_launcher.h"
#include "owners/scoped_handle_win.h"

#include "bench/bench_timing_win.h"

namespace {

using bench::Median;
using bench::Now;

constexpr int kQuickRounds = 25;
constexpr int kHangingRounds = 3;

// The same tool, started the same way, waited for without limit.
bool PlainStartAndWait() {
  wchar_t commandLine[] = L"hwcontrol.exe modify tvkdma dmasize=128d  ramsize=3456d -quiet";
  STARTUPINFOW startup;
  ZeroMemory(&startup, sizeof startup);
  startup.cb = sizeof startup;
  PROCESS_INFORMATION created;
  ZeroMemory(&created, sizeof created);
  if (CreateProcessW(nullptr, commandLine, nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                     &startup, &created) == FALSE) {
    return false;
  }
  tvkdma::ScopedHandle process(created.hProcess);
  tvkdma::ScopedHandle thread(created.hThread);
  return WaitForSingleObject(process.get(), INFINITE) == WAIT_OBJECT_0;
}

void PrintSeries(const char* name, const std::vector<double>& seconds) {
  std::printf("  %-22s median %8.2f ms  min %8.2f ms  max %8.2f ms\n", name, Median(seconds) * 1000,
              *std::min_element(seconds.begin(), seconds.end()) * 1000,
              *std::max_element(seconds.begin(), seconds.end()) * 1000);
}

}  // namespace

int main() {
  bool allHeld = true;

  // Quick tool: rounds interleaved so that drift in the machine's load hits both alike.
  SetEnvironmentVariableW(L"HWCONTROL_STANDIN_SLEEP_MS", L"0");
  PlainStartAndWait();  // the first start pays for loading; it is not counted
  std::vector<double> plain;
  std::vector<double> launcher;
  for (int round = 0; round < kQuickRounds; ++round) {
    double start = Now();
    if (!PlainStartAndWait()) {
      std::printf("plain start of hwcontrol.exe failed: is it in the current directory?\n");
      return 1;
    }
    plain.push_back(Now() - start);
    start = Now();
    if (!tvkdma::LaunchReconfiguration(128, 3456, tvkdma::kReleaseLimits.toolMs)) {
      std::printf("LaunchReconfiguration gave false for a tool that exits at once\n");
      return 1;
    }
    launcher.push_back(Now() - start);
  }
  const double addedMs = (Median(launcher) - Median(plain)) * 1000;
  const bool quickHeld = addedMs <= 50.0;
  allHeld = allHeld && quickHeld;
  std::printf("Tool that exits at once, %d rounds each:\n", kQuickRounds);
  PrintSeries("plain start-and-wait", plain);
  PrintSeries("LaunchReconfiguration", launcher);
  std::printf("  launcher adds %.2f ms (median against median); target at most 50 ms: %s\n\n", addedMs,
              quickHeld ? "holds" : "MISSED");

  // Hanging tool: it would sleep a minute; the launcher ends it after its time limit.
  SetEnvironmentVariableW(L"HWCONTROL_STANDIN_SLEEP_MS", L"60000");
  std::printf("Tool that hangs, %d rounds:\n", kHangingRounds);
  for (int round = 0; round < kHangingRounds; ++round) {
    const double start = Now();
    const bool result = tvkdma::LaunchReconfiguration(128, 3456, tvkdma::kReleaseLimits.toolMs);
    const double seconds = Now() - start;
    const bool held = result && seconds >= 5.0 && seconds <= 5.5;
    allHeld = allHeld && held;
    std::printf("  round %d: returned %s after %.3f s; target 5.0 to 5.5 s: %s\n", round + 1,
                result ? "true" : "false", seconds, held ? "holds" : "MISSED");
  }
  std::printf("\nAll targets %s.\n", allHeld ? "hold" : "NOT held");
  return 0;
}

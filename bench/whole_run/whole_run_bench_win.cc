// Times the checker's whole run against a minimal program that makes only the same platform
// calls, both served by the WMI double from the same fixture, rounds interleaved: the checker
// should stay within 5% of it. (The growth to 100,000 ranges and the peak memory are measured
// from outside by scale.sh, since Wine reports no peak working set of another process.)
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_timing_win.h"
#include "owners/scoped_file_handle_win.h"
#include "owners/scoped_handle_win.h"

namespace {

using bench::Median;
using bench::Now;

constexpr int kRounds = 31;

// Runs `program` with standard input and output on NUL, waits for it and gives the seconds.
bool RunOnce(const wchar_t* program, double& seconds) {
  SECURITY_ATTRIBUTES inheritable = {sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const tvkdma::ScopedFileHandle nul(CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE,
                                                 FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable, OPEN_EXISTING, 0,
                                                 nullptr));
  if (nul.empty()) return false;
  STARTUPINFOW startup;
  ZeroMemory(&startup, sizeof startup);
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nul.get();
  startup.hStdOutput = nul.get();
  startup.hStdError = nul.get();
  PROCESS_INFORMATION created;
  ZeroMemory(&created, sizeof created);
  std::wstring commandLine = program;
  const double start = Now();
  if (CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &created) ==
      FALSE) {
    return false;
  }
  const tvkdma::ScopedHandle process(created.hProcess);
  const tvkdma::ScopedHandle thread(created.hThread);
  WaitForSingleObject(process.get(), INFINITE);
  seconds = Now() - start;
  return true;
}

// The sample layout's WMI side: 4 GB in two modules, the PCI space at D0000000.
std::wstring WriteFixture() {
  const wchar_t* name = L"fixture.txt";
  FILE* file = _wfopen(name, L"w");
  if (file == nullptr) return L"";
  std::fputs("DeviceMemoryAddress 655360\nDeviceMemoryAddress 3489660928\nDeviceMemoryAddress 3758096384\n"
             "DeviceMemoryAddress 4273995776\nPhysicalMemory 2147483648 21\nPhysicalMemory 2147483648 21\n",
             file);
  std::fclose(file);
  wchar_t full[MAX_PATH];
  GetFullPathNameW(name, MAX_PATH, full, nullptr);
  return full;
}

}  // namespace

int main() {
  // Explicit paths: a bare name would be looked for beside this driver first.
  const wchar_t* checker = L".\\TvkDmaMemoryChecker.exe";
  const wchar_t* minimal = L".\\minimal_run.exe";

  SetEnvironmentVariableW(L"TVKDMA_WMI_FIXTURE", WriteFixture().c_str());
  double seconds = 0;
  if (!RunOnce(checker, seconds) || !RunOnce(minimal, seconds)) {  // warm-up, not counted
    std::printf("could not start TvkDmaMemoryChecker.exe or minimal_run.exe in the current directory\n");
    return 1;
  }
  std::vector<double> checkerSeconds;
  std::vector<double> minimalSeconds;
  for (int round = 0; round < kRounds; ++round) {  // interleaved: load drift hits both alike
    RunOnce(checker, seconds);
    checkerSeconds.push_back(seconds);
    RunOnce(minimal, seconds);
    minimalSeconds.push_back(seconds);
  }
  const double ratio = Median(checkerSeconds) / Median(minimalSeconds);
  std::printf("Whole run under Wine, 4 device ranges, %d interleaved rounds each (median):\n", kRounds);
  std::printf("  checker  %8.2f ms\n  minimal  %8.2f ms\n  checker/minimal %.3f (target <= 1.050): %s\n",
              Median(checkerSeconds) * 1000, Median(minimalSeconds) * 1000, ratio,
              ratio <= 1.05 ? "held" : "NOT held");
  return 0;
}

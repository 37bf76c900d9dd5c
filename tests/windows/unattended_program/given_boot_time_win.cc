// The run for installers with a boot time given to it: the real program, whose system says that
// Windows last started at TVKDMA_GIVEN_BOOT_TIME ("YYYY-MM-DD HH:MM:SS", UTC), or that the boot
// time cannot be read ("unreadable"). Without the variable it reads the real one.
#include <windows.h>

#include <optional>
#include <string_view>

#include "programs/unattended_program_win.h"
#include "unattended/log/log_header.h"

namespace {

tvkdma::SystemFacts* g_real = nullptr;

class GivenBootTime final : public tvkdma::SystemFacts {
 public:
  tvkdma::RunTime CurrentTime() override { return g_real->CurrentTime(); }
  std::optional<tvkdma::RunTime> BootTime() override {
    char given[32] = {};
    const DWORD length = GetEnvironmentVariableA("TVKDMA_GIVEN_BOOT_TIME", given, sizeof given);
    if (length == 0 || length >= sizeof given) return g_real->BootTime();
    if (std::string_view(given, length) == "unreadable") return std::nullopt;
    // A variable that is no time ends the run with a code that no run gives.
    const std::optional<tvkdma::RunTime> time = tvkdma::ParseRunTime(std::string_view(given, length));
    if (!time) ExitProcess(98);
    return time;
  }
  const char* MachineName() override { return g_real->MachineName(); }
  const char* InOutputCodePage(const wchar_t* text) override { return g_real->InOutputCodePage(text); }
  tvkdma::LeadBytePredicate LeadBytes() override { return g_real->LeadBytes(); }
};

GivenBootTime g_given;

tvkdma::SystemFacts& Wrap(tvkdma::SystemFacts& real) {
  g_real = &real;
  return g_given;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  return tvkdma::RunUnattendedProgram(argc, argv, nullptr, tvkdma::kReleaseLimits, Wrap);
}

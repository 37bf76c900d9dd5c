// The run for installers as a test build: the real program with a short grace period for a
// console that takes nothing, and an end that the environment puts into its platform.
//   TVKDMA_VARIANT_END   abort | terminate | fault | hang   (unset: none)
//   TVKDMA_VARIANT_AT    probe: in the PCI probe, before any update (the time limit armed)
//                        update: as soon as the management tool has been run
//   TVKDMA_VARIANT_CHECK_ERROR_MODE=1: a fault in the first probe unless the process's error
//                        mode is the quiet one, so that a run that ends normally shows it was.
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <exception>

#include "checker/forwarding_platform.h"
#include "programs/run_limits.h"
#include "programs/unattended_program_win.h"

namespace {

// The released limits on WMI and the tool (a case that hangs in a probe is ended by its caller
// first), and a short grace period.
constexpr tvkdma::RunLimits kVariantLimits = {tvkdma::kReleaseLimits.wmiMs, tvkdma::kReleaseLimits.toolMs, 200};

bool VariableIs(const wchar_t* name, const wchar_t* value) {
  wchar_t text[32];
  const DWORD length = GetEnvironmentVariableW(name, text, 32);
  return length > 0 && length < 32 && std::wcscmp(text, value) == 0;
}

void EndHere(const wchar_t* moment) {
  if (!VariableIs(L"TVKDMA_VARIANT_AT", moment)) return;
  if (VariableIs(L"TVKDMA_VARIANT_END", L"abort")) std::abort();
  if (VariableIs(L"TVKDMA_VARIANT_END", L"terminate")) std::terminate();
  if (VariableIs(L"TVKDMA_VARIANT_END", L"fault")) {
    RaiseException(EXCEPTION_ACCESS_VIOLATION, EXCEPTION_NONCONTINUABLE, 0, nullptr);
  }
  if (VariableIs(L"TVKDMA_VARIANT_END", L"hang")) Sleep(INFINITE);
}

void CheckErrorMode() {
  if (!VariableIs(L"TVKDMA_VARIANT_CHECK_ERROR_MODE", L"1")) return;
  const UINT mode = SetErrorMode(0);
  SetErrorMode(mode);
  if (mode != (SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX)) {
    RaiseException(EXCEPTION_ACCESS_VIOLATION, EXCEPTION_NONCONTINUABLE, 0, nullptr);
  }
}

class VariantPlatform final : public tvkdma::ForwardingPlatform {
 public:
  using ForwardingPlatform::ForwardingPlatform;

  tvkdma::ProbeResult<std::uint32_t> QueryOsMajorVersion() override {
    CheckErrorMode();
    return ForwardingPlatform::QueryOsMajorVersion();
  }
  tvkdma::PciSpaceResult QueryPciSpaceStart() override {
    EndHere(L"probe");
    return ForwardingPlatform::QueryPciSpaceStart();
  }
  bool LaunchReconfiguration(std::uint32_t dmaSizeMb, std::uint32_t ramSizeMb) override {
    const bool launched = ForwardingPlatform::LaunchReconfiguration(dmaSizeMb, ramSizeMb);
    EndHere(L"update");
    return launched;
  }
};

tvkdma::PlatformOperations& Wrap(tvkdma::PlatformOperations& real) {
  static VariantPlatform variant(real);
  return variant;
}

}  // namespace

int wmain(int argc, wchar_t** argv) { return tvkdma::RunUnattendedProgram(argc, argv, Wrap, kVariantLimits); }

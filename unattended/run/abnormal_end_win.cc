#include "unattended/run/abnormal_end_win.h"

#include <windows.h>

#include <csignal>

namespace tvkdma {
namespace {

// The filter is a plain function of the system's; what it needs is here.
RunOutput* g_output = nullptr;
volatile LONG g_updateBegun = 0;
LPTOP_LEVEL_EXCEPTION_FILTER g_previousFilter = nullptr;

void (*g_previousAbort)(int) = SIG_DFL;

[[noreturn]] void EndRun() {
  const bool updateBegun = InterlockedCompareExchange(&g_updateBegun, 0, 0) != 0;
  g_output->EndProcess(updateBegun ? Verdict::AbnormalAfterUpdate : Verdict::AbnormalBeforeUpdate);
}

LONG WINAPI EndAbnormally(EXCEPTION_POINTERS*) { EndRun(); }

// abort() raises SIGABRT first; the C runtime would then end the process with 3, which a
// deployment tool reads as "a risky layout is left". std::terminate ends here too: its default
// handler calls abort() (a handler of our own would bring the library's exception support and
// its demangler into the image), and so does an empty optional's value() in code built
// without exceptions.
void EndAtAbort(int) { EndRun(); }

}  // namespace

void SetQuietErrorMode() { SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX); }

AbnormalEndFilter::AbnormalEndFilter(RunOutput& out) {
  g_output = &out;
  InterlockedExchange(&g_updateBegun, 0);
  g_previousFilter = SetUnhandledExceptionFilter(&EndAbnormally);
  g_previousAbort = std::signal(SIGABRT, &EndAtAbort);
}

AbnormalEndFilter::~AbnormalEndFilter() {
  std::signal(SIGABRT, g_previousAbort == SIG_ERR ? SIG_DFL : g_previousAbort);
  SetUnhandledExceptionFilter(g_previousFilter);
  g_output = nullptr;
}

void AbnormalEndFilter::NoteUpdateBeginning() { InterlockedExchange(&g_updateBegun, 1); }

}  // namespace tvkdma

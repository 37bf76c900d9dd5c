#include "unattended/run/abnormal_end_win.h"

#include <windows.h>

#include <csignal>
#include <exception>

namespace tvkdma {
namespace {

// The filter is a plain function of the system's; what it needs is here.
RunOutput* g_output = nullptr;
volatile LONG g_updateBegun = 0;
LPTOP_LEVEL_EXCEPTION_FILTER g_previousFilter = nullptr;

std::terminate_handler g_previousTerminate = nullptr;
void (*g_previousAbort)(int) = SIG_DFL;

[[noreturn]] void EndRun() {
  const bool updateBegun = InterlockedCompareExchange(&g_updateBegun, 0, 0) != 0;
  g_output->EndProcess(updateBegun ? Verdict::AbnormalAfterUpdate : Verdict::AbnormalBeforeUpdate);
}

LONG WINAPI EndAbnormally(EXCEPTION_POINTERS*) { EndRun(); }

// abort() raises SIGABRT first; the C runtime would then end the process with 3, which a
// deployment tool reads as "a risky layout is left".
void EndAtAbort(int) { EndRun(); }

// std::terminate: an exception that nothing catches, an empty optional's value(), a pure
// virtual call. Its default handler calls abort(), which the handler above would catch too.
[[noreturn]] void EndAtTerminate() { EndRun(); }

}  // namespace

void SetQuietErrorMode() { SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX); }

AbnormalEndFilter::AbnormalEndFilter(RunOutput& out) {
  g_output = &out;
  InterlockedExchange(&g_updateBegun, 0);
  g_previousFilter = SetUnhandledExceptionFilter(&EndAbnormally);
  g_previousAbort = std::signal(SIGABRT, &EndAtAbort);
  g_previousTerminate = std::set_terminate(&EndAtTerminate);
}

AbnormalEndFilter::~AbnormalEndFilter() {
  std::set_terminate(g_previousTerminate);
  std::signal(SIGABRT, g_previousAbort == SIG_ERR ? SIG_DFL : g_previousAbort);
  SetUnhandledExceptionFilter(g_previousFilter);
  g_output = nullptr;
}

void AbnormalEndFilter::NoteUpdateBeginning() { InterlockedExchange(&g_updateBegun, 1); }

}  // namespace tvkdma

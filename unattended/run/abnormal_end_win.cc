#include "unattended/run/abnormal_end_win.h"

#include <windows.h>

namespace tvkdma {
namespace {

// The filter is a plain function of the system's; what it needs is here.
RunOutput* g_output = nullptr;
volatile LONG g_updateBegun = 0;
LPTOP_LEVEL_EXCEPTION_FILTER g_previousFilter = nullptr;

LONG WINAPI EndAbnormally(EXCEPTION_POINTERS*) {
  const bool updateBegun = InterlockedCompareExchange(&g_updateBegun, 0, 0) != 0;
  g_output->EndProcess(updateBegun ? Verdict::AbnormalAfterUpdate : Verdict::AbnormalBeforeUpdate);
}

}  // namespace

void SetQuietErrorMode() { SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX); }

AbnormalEndFilter::AbnormalEndFilter(RunOutput& out) {
  g_output = &out;
  InterlockedExchange(&g_updateBegun, 0);
  g_previousFilter = SetUnhandledExceptionFilter(&EndAbnormally);
}

AbnormalEndFilter::~AbnormalEndFilter() {
  SetUnhandledExceptionFilter(g_previousFilter);
  g_output = nullptr;
}

void AbnormalEndFilter::NoteUpdateBeginning() { InterlockedExchange(&g_updateBegun, 1); }

}  // namespace tvkdma

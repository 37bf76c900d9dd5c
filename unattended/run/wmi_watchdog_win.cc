#include "unattended/run/wmi_watchdog_win.h"

namespace tvkdma {

void WmiWatchdog::Arm() {
  // The running thread waits on the event: replacing it would close the handle under the wait.
  if (!thread_.empty()) return;
  disarmed_ = false;
  disarmedEvent_ = ScopedHandle(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (disarmedEvent_.empty()) return;
  thread_ = ScopedHandle(CreateThread(nullptr, 0, &WmiWatchdog::Watch, this, 0, nullptr));
}

void WmiWatchdog::Disarm() {
  if (thread_.empty()) return;
  {
    CriticalSectionHold hold(out_.lock());
    disarmed_ = true;
  }
  SetEvent(disarmedEvent_.get());
  WaitForSingleObject(thread_.get(), INFINITE);
  thread_.reset();
  disarmedEvent_.reset();
}

DWORD WINAPI WmiWatchdog::Watch(void* watchdog) {
  WmiWatchdog& self = *static_cast<WmiWatchdog*>(watchdog);
  if (WaitForSingleObject(self.disarmedEvent_.get(), self.limitMs_) != WAIT_TIMEOUT) return 0;
  CriticalSectionHold hold(self.out_.lock());
  if (!self.disarmed_) self.out_.EndProcess(Verdict::WmiDidNotAnswer);
  return 0;
}

}  // namespace tvkdma

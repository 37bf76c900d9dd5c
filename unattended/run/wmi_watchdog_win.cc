/*
 * Ends the process when the probes outlast their limit: Arm stores what to say and starts a
 * thread, which waits for Disarm's event or the time-out.
 */
#include "unattended/run/wmi_watchdog_win.h"

namespace tvkdma {

void WmiWatchdog::Arm(Verdict onExpiry) {
  StatedVerdict stated;
  stated.verdict = onExpiry;
  Arm(stated, std::string_view());
}

void WmiWatchdog::Arm(const StatedVerdict& onExpiry, std::string_view linesBefore) {
  // The running thread waits on the event: replacing it would close the handle under the wait.
  if (!thread_.empty()) return;
  // No lock is needed yet: the thread that shares these fields starts last.
  disarmed_ = false;
  onExpiry_ = onExpiry;
  linesBefore_ = FixedText<kExpiryLinesLimit>();
  linesBefore_.Write(linesBefore.data(), linesBefore.size());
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
  // Waited for outside the lock, which the thread may need before it can return.
  WaitForSingleObject(thread_.get(), INFINITE);
  thread_.reset();
  disarmedEvent_.reset();
}

DWORD WINAPI WmiWatchdog::Watch(void* watchdog) {
  WmiWatchdog& self = *static_cast<WmiWatchdog*>(watchdog);
  if (WaitForSingleObject(self.disarmedEvent_.get(), self.limitMs_) != WAIT_TIMEOUT) return 0;
  CriticalSectionHold hold(self.out_.lock());
  // Disarm may have taken the lock first after the time-out; then the process lives on.
  if (!self.disarmed_) self.out_.EndProcess(self.onExpiry_, self.linesBefore_.view());
  return 0;
}

}  // namespace tvkdma

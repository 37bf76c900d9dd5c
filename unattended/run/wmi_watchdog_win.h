// The time limit of the probes: WMI on a healthy XP machine answers in well under a second,
// but a broken service can hold a query for ever, and an unattended run must end.
#ifndef TVKDMA_UNATTENDED_RUN_WMI_WATCHDOG_WIN_H_
#define TVKDMA_UNATTENDED_RUN_WMI_WATCHDOG_WIN_H_

#include <windows.h>

#include <string_view>

#include "owners/scoped_handle_win.h"
#include "unattended/log/run_output_win.h"
#include "unattended/run/unattended_system.h"
#include "unattended/text/fixed_text.h"

namespace tvkdma {

// A thread that waits from Arm to Disarm: when `limitMs` passes first, it appends the verdict
// it was armed with (10, WMI did not answer, or the 5 or 11 that the values read before WMI
// give) and ends the process with its code, whatever the probe is doing. The
// output's lock decides between the two, so a run that disarms it in time goes on untouched.
class WmiWatchdog {
 public:
  WmiWatchdog(RunOutput& out, DWORD limitMs) : out_(out), limitMs_(limitMs) {}
  ~WmiWatchdog() { Disarm(); }
  WmiWatchdog(const WmiWatchdog&) = delete;
  WmiWatchdog& operator=(const WmiWatchdog&) = delete;

  // A thread that cannot be started leaves the run without its limit, as the checker runs.
  // While armed, a second Arm changes nothing: the limit and its verdict still count from the
  // first.
  void Arm(Verdict onExpiry = Verdict::WmiDidNotAnswer);
  // The same, with the lines written before the verdict (cut at kExpiryLinesLimit - 1 bytes).
  void Arm(const StatedVerdict& onExpiry, std::string_view linesBefore);
  // Without an Arm before, or after one, does nothing.
  void Disarm();

 private:
  static DWORD WINAPI Watch(void* watchdog);

  RunOutput& out_;
  const DWORD limitMs_;
  ScopedHandle disarmedEvent_;
  ScopedHandle thread_;
  bool disarmed_ = false;  // under the output's lock
  StatedVerdict onExpiry_;
  FixedText<kExpiryLinesLimit> linesBefore_;
};

}  // namespace tvkdma

#endif  // TVKDMA_UNATTENDED_RUN_WMI_WATCHDOG_WIN_H_

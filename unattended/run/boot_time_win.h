// When Windows last started, for the run that asks whether a PC has rebooted since an update.
#ifndef TVKDMA_UNATTENDED_RUN_BOOT_TIME_WIN_H_
#define TVKDMA_UNATTENDED_RUN_BOOT_TIME_WIN_H_

#include <optional>

#include "unattended/log/log_header.h"

namespace tvkdma {

// The kernel's own boot time in UTC, to the second: exact whatever the uptime (a count of
// milliseconds since the start would wrap after 49.7 days on XP, which has no 64-bit one), and
// moved with the clock when the time is set, as the run's own times are. Nothing when the
// system does not give it.
std::optional<RunTime> ReadBootTime();

}  // namespace tvkdma

#endif  // TVKDMA_UNATTENDED_RUN_BOOT_TIME_WIN_H_

// The last update that a log of the run for installers remembers, so that the run after it
// knows whether that update still waits for a reboot, did not hold, or needs nothing more: it
// never starts the tool a second time for one update, and never reboots a PC in a loop.
#ifndef TVKDMA_UNATTENDED_LOG_LAST_UPDATE_H_
#define TVKDMA_UNATTENDED_LOG_LAST_UPDATE_H_

#include <cstdint>
#include <optional>
#include <string_view>

#include "checker/text_io.h"
#include "unattended/log/log_header.h"

namespace tvkdma {

// Made by a run whose verdict was 3010 "updated", and carried on by the runs after it that
// found it waiting for a reboot or not holding after one.
struct LastUpdate {
  RunTime time;                 // of the run that started the tool, UTC, as its header gives it
  std::uint64_t areaStart = 0;  // the area before the update, from that run's report
  std::uint64_t areaEnd = 0;
  // The start that the update gave the area (the "Updating ... at" line); the tool was given
  // the area's size and the new end in MB, the size kept.
  std::uint64_t newStart = 0;
};

// What a run found of the PC since the last update.
enum class SinceLastUpdate {
  NotStarted,
  Started,
  BootTimeUnknown,
  ClockBehind,  // the clock stands before the update's run, or before the boot: no time compares
};

// The last update of a log: one whose verdict is 3010 "updated" gives its header's time and,
// from its report, the area before and the new start; one whose verdict is 3010 "waiting for a
// reboot" or 2 "did not take effect" gives those of its last update line, whose time the verdict
// names too. Nothing for any other log, or for one whose lines are missing, repeated or odd:
// such a log counts as no earlier update, and so does the log of another machine than
// `machine` (a log shared by mistake), its name compared as Windows compares names.
std::optional<LastUpdate> ReadLastUpdate(std::string_view log, std::string_view machine);

// The line that names the run of the last update and what became of the PC since.
void WriteLastUpdateLine(const LastUpdate& update, SinceLastUpdate since, TextOutput& out);

// The tool's command that sets the area from `areaStart` to `areaEnd` back, its size and end
// in whole MB as the report shows them, on a line of its own.
void WriteUndoLine(std::uint64_t areaStart, std::uint64_t areaEnd, TextOutput& out);

}  // namespace tvkdma

#endif  // TVKDMA_UNATTENDED_LOG_LAST_UPDATE_H_

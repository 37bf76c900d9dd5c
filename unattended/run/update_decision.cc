/*
 * Places the last update before or after the latest boot, then weighs that order with the area
 * read now to choose what the run does. The answer of SinceUpdate is the `since` that
 * DecideOnLastUpdate takes.
 */
#include "unattended/run/update_decision.h"

namespace tvkdma {

SinceLastUpdate SinceUpdate(const LastUpdate& update, const std::optional<RunTime>& bootTime, const RunTime& now) {
  if (!bootTime) return SinceLastUpdate::BootTimeUnknown;
  if (IsLater(update.time, now) || IsLater(*bootTime, now)) return SinceLastUpdate::ClockBehind;
  return IsLater(*bootTime, update.time) ? SinceLastUpdate::Started : SinceLastUpdate::NotStarted;
}

UpdateDecision DecideOnLastUpdate(const LastUpdate& update, SinceLastUpdate since, const MemoryLayout& layout) {
  switch (since) {
    case SinceLastUpdate::NotStarted:
      // Whatever the registry says now: the driver takes its settings only when Windows starts.
      return UpdateDecision::Waiting;
    case SinceLastUpdate::BootTimeUnknown:
    case SinceLastUpdate::ClockBehind:
      return UpdateDecision::AsToday;
    case SinceLastUpdate::Started:
      break;
  }
  // An unread probe has no value to compare, so both flags come first. Start and end must both
  // match: one moved edge makes it another area.
  const bool areaAsBefore = layout.dmaAreaStart.read && layout.dmaAreaSize.read &&
                            layout.dmaAreaStart.value == update.areaStart && AreaEnd(layout) == update.areaEnd;
  return areaAsBefore ? UpdateDecision::DidNotHold : UpdateDecision::AsToday;
}

}  // namespace tvkdma

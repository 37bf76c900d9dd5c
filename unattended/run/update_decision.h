// What the run for installers does about the last update that its earlier log remembers,
// decided before any update is offered.
#ifndef TVKDMA_UNATTENDED_RUN_UPDATE_DECISION_H_
#define TVKDMA_UNATTENDED_RUN_UPDATE_DECISION_H_

#include <optional>

#include "checker/memory_layout.h"
#include "unattended/log/last_update.h"
#include "unattended/log/log_header.h"

namespace tvkdma {

enum class UpdateDecision {
  AsToday,     // the run as it always is: the update held, the area is another, or it cannot be told
  Waiting,     // the PC has not started since: 3010 again, and the tool is not started again
  DidNotHold,  // started since, and the area is still the one before the update: 2
};

// Whether the PC has started since the update's run. Both times are UTC to the second; a boot in
// the same second as that run's header counts as before it (a reboot takes longer than that),
// so that a doubt costs one more reboot, never a false "did not take effect".
// `now` is the time of this run: a clock that stands before the update's run or before the boot
// (set back, or lost with a flat battery) tells nothing of their order.
SinceLastUpdate SinceUpdate(const LastUpdate& update, const std::optional<RunTime>& bootTime, const RunTime& now);

// `layout` is the one the probes read now.
UpdateDecision DecideOnLastUpdate(const LastUpdate& update, SinceLastUpdate since, const MemoryLayout& layout);

}  // namespace tvkdma

#endif  // TVKDMA_UNATTENDED_RUN_UPDATE_DECISION_H_

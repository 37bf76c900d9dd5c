// The reading of an earlier log's last update over any text: it must never read outside it,
// and what it reads is an area the driver can have, which its own lines give back unchanged.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "string_text_io.h"
#include "unattended/log/last_update.h"
#include "unattended/log/log_header.h"
#include "unattended/run/verdict.h"

namespace {

bool Same(const tvkdma::LastUpdate& a, const tvkdma::LastUpdate& b) {
  return !tvkdma::IsLater(a.time, b.time) && !tvkdma::IsLater(b.time, a.time) && a.areaStart == b.areaStart &&
         a.areaEnd == b.areaEnd && a.newStart == b.newStart;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<tvkdma::LastUpdate> update = tvkdma::ReadLastUpdate(text, "TESTPC");
  if (!update) return 0;
  if (update->areaStart == 0 || update->areaEnd <= update->areaStart) __builtin_trap();
  // A later run's log that waits for the reboot: the same update read back.
  tvkdma::testing::StringOutput log;
  tvkdma::WriteHeaderLine("1.0.0", update->time, "TESTPC", log);
  tvkdma::WriteLastUpdateLine(*update, tvkdma::SinceLastUpdate::NotStarted, log);
  tvkdma::WriteUndoLine(update->areaStart, update->areaEnd, log);
  tvkdma::StatedVerdict waiting;
  waiting.verdict = tvkdma::Verdict::UpdateWaiting;
  tvkdma::testing::StringOutput time;
  tvkdma::WriteRunTime(update->time, time);
  if (time.str().size() + 1 != sizeof waiting.updateTime) __builtin_trap();
  for (std::size_t i = 0; i < time.str().size(); ++i) waiting.updateTime[i] = time.str()[i];
  tvkdma::WriteVerdictLine(waiting, log);
  const std::optional<tvkdma::LastUpdate> again = tvkdma::ReadLastUpdate(log.str(), "TESTPC");
  if (!again || !Same(*again, *update)) __builtin_trap();
  return 0;
}

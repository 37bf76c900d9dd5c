// The first line of every log of the run for installers: which program wrote it, when and on
// which machine. Only a file that begins with such a line is ever replaced by a run.
#ifndef TVKDMA_UNATTENDED_LOG_LOG_HEADER_H_
#define TVKDMA_UNATTENDED_LOG_LOG_HEADER_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "checker/text_io.h"

namespace tvkdma {

// The longest machine name a header holds, in bytes: Windows' names are 15 characters.
inline constexpr std::size_t kMachineNameLimit = 63;

// A moment in UTC, to the second.
struct RunTime {
  unsigned year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// The moment of a system time in 100-nanosecond ticks since 1601-01-01 00:00:00 UTC, the
// system's own count, rounded down to the second.
RunTime RunTimeOfTicks(std::uint64_t ticks);

// True when `a` is a later moment than `b`.
bool IsLater(const RunTime& a, const RunTime& b);

// "YYYY-MM-DD HH:MM:SS"
void WriteRunTime(const RunTime& time, TextOutput& out);
// True for text of that form, digits where it has them.
bool IsRunTimeText(std::string_view text);
// The moment of such a text; nothing for any other text or a date that does not exist.
std::optional<RunTime> ParseRunTime(std::string_view text);

// "TvkDmaMemoryCheckerUnattended <version>: run of YYYY-MM-DD HH:MM:SS UTC on <machine>" and a
// line feed.
void WriteHeaderLine(const char* version, const RunTime& time, const char* machine, TextOutput& out);

struct HeaderFields {
  std::string_view time;     // "YYYY-MM-DD HH:MM:SS"
  std::string_view machine;  // not empty, at most kMachineNameLimit bytes
};

// The fields of `line`, without its line end, when it is a header of this program, of any
// version; nothing otherwise.
std::optional<HeaderFields> ParseHeaderLine(std::string_view line);

// The first line of `text` without its line end (LF, or CR LF); nothing when `text` holds no
// line feed.
std::optional<std::string_view> FirstLine(std::string_view text);

}  // namespace tvkdma

#endif  // TVKDMA_UNATTENDED_LOG_LOG_HEADER_H_

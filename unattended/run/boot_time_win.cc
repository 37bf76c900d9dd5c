#include "unattended/run/boot_time_win.h"

#include <windows.h>

#include <cstdint>
#include <cstring>

namespace tvkdma {
namespace {

// SystemTimeOfDayInformation of NtQuerySystemInformation: its first 32 bytes, as every version
// of Windows since NT 4 gives them; later versions add fields after these.
constexpr ULONG kSystemTimeOfDayInformation = 3;

struct TimeOfDay {
  LARGE_INTEGER bootTime;  // 100-nanosecond ticks since 1601, UTC
  LARGE_INTEGER currentTime;
  LARGE_INTEGER timeZoneBias;
  ULONG timeZoneId;
  ULONG reserved;
};
static_assert(sizeof(TimeOfDay) == 32, "the layout that the system fills");

using QuerySystemInformation = LONG(WINAPI*)(ULONG informationClass, void* information, ULONG length,
                                             ULONG* returned);

}  // namespace

std::optional<RunTime> ReadBootTime() {
  // ntdll is in every process, but no import of the program's: looked up, so that the program
  // still starts where it is not there as it is on XP.
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  if (ntdll == nullptr) return std::nullopt;
  const FARPROC found = GetProcAddress(ntdll, "NtQuerySystemInformation");
  if (found == nullptr) return std::nullopt;
  QuerySystemInformation query;
  static_assert(sizeof query == sizeof found, "a function pointer for a function pointer");
  std::memcpy(&query, &found, sizeof query);
  TimeOfDay timeOfDay = {};
  ULONG returned = 0;
  if (query(kSystemTimeOfDayInformation, &timeOfDay, sizeof timeOfDay, &returned) < 0 ||
      returned < sizeof timeOfDay.bootTime || timeOfDay.bootTime.QuadPart <= 0) {
    return std::nullopt;
  }
  return RunTimeOfTicks(static_cast<std::uint64_t>(timeOfDay.bootTime.QuadPart));
}

}  // namespace tvkdma

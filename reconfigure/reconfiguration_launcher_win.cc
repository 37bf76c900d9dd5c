#include "reconfigure/reconfiguration_launcher.h"

#include <windows.h>

#include <cstddef>

#include "owners/scoped_handle_win.h"

namespace tvkdma {
namespace {

// Room for the longest command line (75 characters) and its terminator, with plenty to spare.
constexpr std::size_t kCommandLineCapacity = 255;

#if !defined(_WIN64)
static_assert(sizeof(STARTUPINFOW) == 68, "the 32-bit start-up record");
#endif

// Appends `text` at `length`; the buffer always has room, see kCommandLineCapacity.
void AppendText(wchar_t* buffer, std::size_t& length, const wchar_t* text) {
  while (*text != L'\0') buffer[length++] = *text++;
}

// Unsigned decimal, no sign, no leading zeros, no fill.
void AppendDecimal(wchar_t* buffer, std::size_t& length, std::uint32_t value) {
  wchar_t digits[10];
  std::size_t count = 0;
  do {
    digits[count++] = static_cast<wchar_t>(L'0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (count != 0) buffer[length++] = digits[--count];
}

// The tool's command line "hwcontrol.exe modify tvkdma dmasize=%ud  ramsize=%ud -quiet" with
// each %u filled in. Formatted here rather than with wsprintfW, which would make the program
// import user32.dll; the buffer is zero-filled, so the text stays terminated.
void FormatCommandLine(std::uint32_t dmaSizeMb, std::uint32_t ramSizeMb,
                       wchar_t (&buffer)[kCommandLineCapacity]) {
  std::size_t length = 0;
  AppendText(buffer, length, L"hwcontrol.exe modify tvkdma dmasize=");
  AppendDecimal(buffer, length, dmaSizeMb);
  AppendText(buffer, length, L"d  ramsize=");
  AppendDecimal(buffer, length, ramSizeMb);
  AppendText(buffer, length, L"d -quiet");
}

}  // namespace

// Each step is judged by its own result. The thread's last-error value is not consulted: a
// value left by any earlier call of the run, or set by a call that went through, would
// otherwise turn a good launch into a failure.
bool LaunchReconfiguration(std::uint32_t dmaSizeMb, std::uint32_t ramSizeMb, std::uint32_t timeLimitMs) {
  wchar_t commandLine[kCommandLineCapacity] = {};
  FormatCommandLine(dmaSizeMb, ramSizeMb, commandLine);

  PROCESS_INFORMATION created;
  ZeroMemory(&created, sizeof created);
  STARTUPINFOW startup;
  ZeroMemory(&startup, sizeof startup);
  startup.cb = sizeof startup;

  // No application name: the tool is found by the system's search for hwcontrol.exe. No
  // inherited handles, no console window, the caller's environment and current directory.
  if (CreateProcessW(nullptr, commandLine, nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                     nullptr, &startup, &created) == FALSE) {
    return false;
  }
  ScopedHandle process(created.hProcess);
  ScopedHandle thread(created.hThread);

  bool succeeded = thread.reset();
  if (WaitForSingleObject(process.get(), timeLimitMs) == WAIT_FAILED) succeeded = false;
  // Anything but STILL_ACTIVE, so that a failed read never leads to a termination.
  DWORD exitCode = 0;
  if (GetExitCodeProcess(process.get(), &exitCode) == FALSE) {
    succeeded = false;
  } else if (exitCode == STILL_ACTIVE && TerminateProcess(process.get(), 0) == FALSE) {
    // A tool that ended by itself since its code was read (or whose own exit code is 259)
    // cannot be terminated any more; only one that still runs makes this a failure.
    if (WaitForSingleObject(process.get(), 0) != WAIT_OBJECT_0) succeeded = false;
  }
  // Not waited for after the termination: the tool goes on its own.
  if (!process.reset()) succeeded = false;
  return succeeded;
}

}  // namespace tvkdma

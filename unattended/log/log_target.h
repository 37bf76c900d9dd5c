// Which file a run for installers may take for its log. It writes one plain file on a disk:
// a new one, an empty one, or an earlier log of this program. Anything else stays as it was.
#ifndef TVKDMA_UNATTENDED_LOG_LOG_TARGET_H_
#define TVKDMA_UNATTENDED_LOG_LOG_TARGET_H_

#include <cstdint>
#include <string_view>

#include "checker/text_io.h"

namespace tvkdma {

enum class LogRefusal {
  None,           // the log may be written
  NoLogPath,      // no FILE, and neither TEMP nor SystemRoot to put the default log in
  Folder,
  NotAPlainFile,  // a device, a stream, a path in the device or Win32 file namespace
  CannotOpen,     // a missing folder, a read-only medium, a file held open, no access
  NeededFile,     // the program itself, the checker or hwcontrol.exe, under any of their names
  ForeignFile,    // an existing file that is not empty and not a log of this program
  CannotWrite,    // its first line could not be written
};

// True for a path that names a device or a stream by its form: one in the device or Win32 file
// namespace (beginning with two slashes and a dot or a question mark, or with \??\, either
// slash), or one that holds a colon after the drive's, as x::$DATA does.
bool NamesDeviceOrStream(const wchar_t* path);

// What the system says of a file that exists under the path given.
struct ExistingFile {
  bool onDisk = true;        // a file on a disk, not a device or a pipe
  bool neededByRun = false;  // the same file as the program, the checker or hwcontrol.exe
  std::uint64_t size = 0;
  std::string_view start;    // its first bytes, enough for a header line
};

LogRefusal JudgeExistingFile(const ExistingFile& file);

// The line that says why the log is refused; `path` as the system resolved it.
void WriteRefusalLine(LogRefusal refusal, const char* path, TextOutput& out);

}  // namespace tvkdma

#endif  // TVKDMA_UNATTENDED_LOG_LOG_TARGET_H_

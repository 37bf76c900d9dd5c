// Opening the log of the run for installers: the file is vetted through its own handle, and
// compared with the files that the run needs by what it is, not by its name.
#ifndef TVKDMA_UNATTENDED_LOG_LOG_FILE_WIN_H_
#define TVKDMA_UNATTENDED_LOG_LOG_FILE_WIN_H_

#include <windows.h>

#include <cstddef>

#include "owners/scoped_file_handle_win.h"
#include "unattended/log/log_target.h"
#include "unattended/log/run_log.h"

namespace tvkdma {

// One file on one volume, under any of its names (short names, links, other drive letters).
struct FileIdentity {
  DWORD volume = 0;
  DWORD indexHigh = 0;
  DWORD indexLow = 0;
};

// The same file: the file index alone is unique only on its volume.
bool SameFile(const FileIdentity& a, const FileIdentity& b);

// The identity of the file at `path`, when it exists.
bool IdentityOfPath(const wchar_t* path, FileIdentity& identity);

struct OpenedLog {
  LogRefusal refusal = LogRefusal::None;
  ScopedFileHandle file;  // held when the refusal is None: open for writing, emptied
};

// The text of an earlier log, read back before the file is emptied.
struct EarlierLogText {
  char bytes[kEarlierLogLimit];
  std::size_t length = 0;
};

// Opens the file at the full path `path` for the log: a new file, created only when the path
// names none; or an existing one that is a plain file on a disk, none of `needed`, and empty
// or a log of this program, which is then emptied, its text first read into `earlier` when
// that is given.
// Anything else is left as it was.
OpenedLog OpenLogFile(const wchar_t* path, const FileIdentity* needed, std::size_t neededCount,
                      EarlierLogText* earlier = nullptr);

// The whole of an open file into `earlier`, from its start; nothing for a file larger than the
// buffer, or one that cannot be read.
void ReadEarlierLog(HANDLE file, EarlierLogText& earlier);

// Empties an open log.
bool EmptyLogFile(HANDLE file);

}  // namespace tvkdma

#endif  // TVKDMA_UNATTENDED_LOG_LOG_FILE_WIN_H_

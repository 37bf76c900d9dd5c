#include "unattended/log/log_file_win.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace tvkdma {
namespace {

// Enough of a file's start for a header line of this program.
constexpr DWORD kStartRead = 1024;

bool IdentityOfHandle(HANDLE file, FileIdentity& identity) {
  BY_HANDLE_FILE_INFORMATION information;
  if (GetFileInformationByHandle(file, &information) == FALSE) return false;
  identity = FileIdentity{information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow};
  return true;
}

// What the handle says of the file; a file whose identity cannot be read counts as needed,
// so that it is never written.
ExistingFile Examine(HANDLE file, const FileIdentity* needed, std::size_t neededCount, char (&start)[kStartRead]) {
  ExistingFile facts;
  facts.onDisk = GetFileType(file) == FILE_TYPE_DISK;
  if (!facts.onDisk) return facts;
  FileIdentity identity;
  if (!IdentityOfHandle(file, identity)) {
    facts.neededByRun = true;
    return facts;
  }
  for (std::size_t i = 0; i < neededCount; ++i) {
    if (SameFile(identity, needed[i])) facts.neededByRun = true;
  }
  DWORD high = 0;
  const DWORD low = GetFileSize(file, &high);
  facts.size = (static_cast<std::uint64_t>(high) << 32) | low;
  DWORD got = 0;
  if (facts.size != 0 && ReadFile(file, start, kStartRead, &got, nullptr) != FALSE) {
    facts.start = std::string_view(start, got);
  }
  return facts;
}

}  // namespace

bool SameFile(const FileIdentity& a, const FileIdentity& b) {
  return a.volume == b.volume && a.indexHigh == b.indexHigh && a.indexLow == b.indexLow;
}

bool IdentityOfPath(const wchar_t* path, FileIdentity& identity) {
  // No access asked for: the identity of a program that runs, or that another holds, can be read.
  const ScopedFileHandle file(CreateFileW(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                          OPEN_EXISTING, 0, nullptr));
  return !file.empty() && IdentityOfHandle(file.get(), identity);
}

OpenedLog OpenLogFile(const wchar_t* path, const FileIdentity* needed, std::size_t neededCount,
                      EarlierLogText* earlier) {
  OpenedLog log;
  // Others may read the log while the run writes it.
  ScopedFileHandle file(CreateFileW(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.empty()) {
    // Only where no file is: a device or a file that cannot be opened is never created.
    if (GetLastError() == ERROR_FILE_NOT_FOUND) {
      log.file = ScopedFileHandle(CreateFileW(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                              CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    }
    if (log.file.empty()) log.refusal = LogRefusal::CannotOpen;
    return log;
  }
  char start[kStartRead];
  log.refusal = JudgeExistingFile(Examine(file.get(), needed, neededCount, start));
  if (log.refusal != LogRefusal::None) return log;
  if (earlier != nullptr) ReadEarlierLog(file.get(), *earlier);
  if (!EmptyLogFile(file.get())) {
    log.refusal = LogRefusal::CannotWrite;
    return log;
  }
  log.file = std::move(file);
  return log;
}

void ReadEarlierLog(HANDLE file, EarlierLogText& earlier) {
  earlier.length = 0;
  DWORD high = 0;
  const DWORD size = GetFileSize(file, &high);
  if ((size == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) || high != 0 || size > sizeof earlier.bytes) return;
  if (SetFilePointer(file, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) return;
  std::size_t length = 0;
  while (length < size) {
    DWORD got = 0;
    if (ReadFile(file, earlier.bytes + length, static_cast<DWORD>(size - length), &got, nullptr) == FALSE || got == 0) {
      return;
    }
    length += got;
  }
  earlier.length = length;
}

bool EmptyLogFile(HANDLE file) {
  return SetFilePointer(file, 0, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER && SetEndOfFile(file) != FALSE;
}

}  // namespace tvkdma

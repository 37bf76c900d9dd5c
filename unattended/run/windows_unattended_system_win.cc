#include "unattended/run/windows_unattended_system_win.h"

#include <windows.h>

#include <cstddef>
#include <cwchar>
#include <utility>

#include "unattended/log/log_file_win.h"
#include "unattended/run/abnormal_end_win.h"
#include "unattended/run/boot_time_win.h"
#include "unattended/summary/log_folder_win.h"

namespace tvkdma {
namespace {

// The program, the checker and the tool beside it, and the tool that the system's search finds.
constexpr std::size_t kNeededFiles = 4;

struct NeededFiles {
  FileIdentity identities[kNeededFiles];
  std::size_t count = 0;
};

void AddIdentity(NeededFiles& needed, const wchar_t* path) {
  if (needed.count < kNeededFiles && IdentityOfPath(path, needed.identities[needed.count])) ++needed.count;
}

// The files that the run needs and must never overwrite, by what they are, not by name.
NeededFiles FindNeededFiles() {
  NeededFiles needed;
  PathBuffer path = {};
  const DWORD length = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(kPathCapacity));
  if (length > 0 && length < kPathCapacity - 1) {
    PlainPathForm(path);
    AddIdentity(needed, path);
  }
  PathBuffer folder = {};
  if (ReadProgramFolder(folder)) {
    for (const wchar_t* name : {L"TvkDmaMemoryChecker.exe", L"hwcontrol.exe"}) {
      std::wmemcpy(path, folder, kPathCapacity);
      if (AppendPath(path, name)) AddIdentity(needed, path);
    }
  }
  const DWORD found = SearchPathW(nullptr, L"hwcontrol.exe", nullptr, static_cast<DWORD>(kPathCapacity), path, nullptr);
  if (found > 0 && found < kPathCapacity) AddIdentity(needed, path);
  return needed;
}

}  // namespace

// FILE as typed, or %TEMP%\TvkDmaMemoryChecker.log, or %SystemRoot%\Temp\... without TEMP.
LogRefusal WindowsUnattendedSystem::ResolveLogPath(const wchar_t* file) {
  if (file != nullptr) {
    logPath_ = file;
    return LogRefusal::None;
  }
  struct DefaultLog {
    const wchar_t* variable;
    const wchar_t* rest;
    const wchar_t* shown;  // when the variable is too long for any file function
  };
  const DefaultLog defaults[] = {
      {L"TEMP", L"\\TvkDmaMemoryChecker.log", L"%TEMP%\\TvkDmaMemoryChecker.log"},
      {L"SystemRoot", L"\\Temp\\TvkDmaMemoryChecker.log", L"%SystemRoot%\\Temp\\TvkDmaMemoryChecker.log"},
  };
  for (const DefaultLog& log : defaults) {
    const DWORD length = GetEnvironmentVariableW(log.variable, logPathBuffer_, static_cast<DWORD>(kPathCapacity));
    if (length == 0) continue;  // not set, or empty
    // set TEMP="C:\Temp" keeps the quotes in the value; the folder is what they enclose.
    if (length < kPathCapacity) StripEnclosingQuotes(logPathBuffer_);
    if (length < kPathCapacity && logPathBuffer_[0] == L'\0') continue;
    if (length < kPathCapacity && AppendPath(logPathBuffer_, log.rest)) {
      logPath_ = logPathBuffer_;
      return LogRefusal::None;
    }
    logPath_ = log.shown;
    return LogRefusal::CannotOpen;
  }
  return LogRefusal::NoLogPath;
}

LogRefusal WindowsUnattendedSystem::OpenLog(const wchar_t* file) {
  const LogRefusal unresolved = ResolveLogPath(file);
  if (unresolved != LogRefusal::None) return unresolved;
  if (NamesDeviceOrStream(logPath_)) return LogRefusal::NotAPlainFile;
  // Against the caller's current directory, before the run makes its own folder current. The
  // system gives a device name such as NUL or COM1.log a path in the device namespace.
  PathBuffer full = {};
  if (!ResolveFullPath(logPath_, full)) return LogRefusal::CannotOpen;
  std::wmemcpy(logPathBuffer_, full, kPathCapacity);
  logPath_ = logPathBuffer_;
  if (NamesDeviceOrStream(logPath_)) return LogRefusal::NotAPlainFile;
  const DWORD attributes = GetFileAttributesW(logPath_);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return LogRefusal::Folder;
  }
  // The tool that the run would start is searched for as the run will start it: from the
  // program's folder made current, in the system's order. The run makes it current in any
  // case; where that fails, it ends with 7 before the tool could start.
  EnterProgramFolder();
  const NeededFiles needed = FindNeededFiles();
  OpenedLog opened = OpenLogFile(logPath_, needed.identities, needed.count, &earlierLog_);
  if (opened.refusal == LogRefusal::None) out_.JoinLog(std::move(opened.file));
  return opened.refusal;
}

void WindowsUnattendedSystem::AbandonLog() {
  const ScopedFileHandle log = out_.LeaveLog();
  if (!log.empty()) EmptyLogFile(log.get());
}

bool WindowsUnattendedSystem::FinishLog() {
  ScopedFileHandle log = out_.LeaveLog();
  const bool closed = log.reset();
  return closed && !out_.LogWriteFailed();
}

RunTime WindowsUnattendedSystem::CurrentTime() {
  SYSTEMTIME now;
  GetSystemTime(&now);
  return RunTime{now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

std::optional<RunTime> WindowsUnattendedSystem::BootTime() { return ReadBootTime(); }

const char* WindowsUnattendedSystem::MachineName() {
  wchar_t name[MAX_COMPUTERNAME_LENGTH + 1];
  DWORD length = MAX_COMPUTERNAME_LENGTH + 1;
  if (GetComputerNameW(name, &length) == FALSE || length == 0) return "unknown";
  return InOutputCodePage(name);
}

const char* WindowsUnattendedSystem::InOutputCodePage(const wchar_t* text) {
  ToAnsiCodePage(text, narrow_, sizeof narrow_);
  return narrow_;
}

LeadBytePredicate WindowsUnattendedSystem::LeadBytes() {
  return [](unsigned char byte) { return IsDBCSLeadByteEx(CP_ACP, byte) != FALSE; };
}

bool WindowsUnattendedSystem::EnterProgramFolder() {
  PathBuffer folder = {};
  return ReadProgramFolder(folder) && SetCurrentDirectoryW(folder) != FALSE;
}

void WindowsUnattendedSystem::UpdateBeginning() { AbnormalEndFilter::NoteUpdateBeginning(); }

bool WindowsUnattendedSystem::VisitFolder(const wchar_t* folder, FolderVisitor& visitor) {
  return VisitLogFolder(folder, visitor);
}

}  // namespace tvkdma

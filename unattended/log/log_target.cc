#include "unattended/log/log_target.h"

#include <optional>

#include "unattended/log/log_header.h"
#include "unattended/unattended_wording.h"

namespace tvkdma {
namespace {

namespace w = unattended_wording;

bool IsSlash(wchar_t c) { return c == L'\\' || c == L'/'; }

bool IsDriveLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

}  // namespace

bool NamesDeviceOrStream(const wchar_t* path) {
  // The device and Win32 file namespaces reach devices and pass paths on unchecked; \??\ is
  // the system's own form of them.
  if (IsSlash(path[0]) && path[1] != L'\0' && path[2] != L'\0' && IsSlash(path[3])) {
    const bool namespacePrefix = (IsSlash(path[1]) && (path[2] == L'.' || path[2] == L'?')) ||
                                 (path[1] == L'?' && path[2] == L'?');
    if (namespacePrefix) return true;
  }
  const wchar_t* rest = path;
  if (IsDriveLetter(path[0]) && path[1] == L':') rest = path + 2;
  for (; *rest != L'\0'; ++rest) {
    if (*rest == L':') return true;
  }
  return false;
}

LogRefusal JudgeExistingFile(const ExistingFile& file) {
  if (!file.onDisk) return LogRefusal::NotAPlainFile;
  if (file.neededByRun) return LogRefusal::NeededFile;
  if (file.size == 0) return LogRefusal::None;
  const std::optional<std::string_view> first = FirstLine(file.start);
  if (first && ParseHeaderLine(*first)) return LogRefusal::None;
  return LogRefusal::ForeignFile;
}

void WriteRefusalLine(LogRefusal refusal, const char* path, TextOutput& out) {
  const char* reason = nullptr;
  switch (refusal) {
    case LogRefusal::None:
      return;
    case LogRefusal::NoLogPath:
      Write(out, w::kNoLogPath);
      return;
    case LogRefusal::Folder:
      reason = w::kFolder;
      break;
    case LogRefusal::NotAPlainFile:
      reason = w::kNotAPlainFile;
      break;
    case LogRefusal::CannotOpen:
      reason = w::kCannotOpen;
      break;
    case LogRefusal::NeededFile:
      reason = w::kNeededFile;
      break;
    case LogRefusal::ForeignFile:
      reason = w::kForeignFile;
      break;
    case LogRefusal::CannotWrite:
      reason = w::kCannotWrite;
      break;
  }
  Write(out, w::kLogBefore);
  Write(out, path);
  Write(out, reason);
}

}  // namespace tvkdma

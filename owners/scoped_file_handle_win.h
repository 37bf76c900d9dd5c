// A file's handle from CreateFileW, closed with CloseHandle.
#ifndef TVKDMA_OWNERS_SCOPED_FILE_HANDLE_WIN_H_
#define TVKDMA_OWNERS_SCOPED_FILE_HANDLE_WIN_H_

#include <windows.h>

#include "owners/unique_any_win.h"

namespace tvkdma {

// CreateFileW reports failure as INVALID_HANDLE_VALUE, not null: that is "holds nothing", so
// that its result goes into the owner as it comes and a failed open is simply an empty owner.
struct FileHandleTraits {
  using Type = HANDLE;
  static Type Empty() { return INVALID_HANDLE_VALUE; }
  static bool Release(Type handle) { return CloseHandle(handle) != FALSE; }
};
using ScopedFileHandle = UniqueAny<FileHandleTraits>;

}  // namespace tvkdma

#endif  // TVKDMA_OWNERS_SCOPED_FILE_HANDLE_WIN_H_

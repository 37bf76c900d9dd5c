// A kernel object handle (process, thread, event, snapshot), closed with CloseHandle; a file's
// handle from CreateFileW is held by ScopedFileHandle (scoped_file_handle_win.h).
#ifndef TVKDMA_OWNERS_SCOPED_HANDLE_WIN_H_
#define TVKDMA_OWNERS_SCOPED_HANDLE_WIN_H_

#include <windows.h>

#include "owners/unique_any_win.h"

namespace tvkdma {

// Null means "holds nothing"; a caller whose API reports failure as INVALID_HANDLE_VALUE
// checks for that before handing the handle over.
struct HandleTraits {
  using Type = HANDLE;
  static Type Empty() { return nullptr; }
  static bool Release(Type handle) { return CloseHandle(handle) != FALSE; }
};
using ScopedHandle = UniqueAny<HandleTraits>;

}  // namespace tvkdma

#endif  // TVKDMA_OWNERS_SCOPED_HANDLE_WIN_H_

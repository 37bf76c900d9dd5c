// A search of a folder's entries (FindFirstFileW), ended with FindClose.
#ifndef TVKDMA_OWNERS_SCOPED_FIND_HANDLE_WIN_H_
#define TVKDMA_OWNERS_SCOPED_FIND_HANDLE_WIN_H_

#include <windows.h>

#include "owners/unique_any_win.h"

namespace tvkdma {

// FindFirstFileW reports failure as INVALID_HANDLE_VALUE, which is therefore "holds nothing".
struct FindHandleTraits {
  using Type = HANDLE;
  static Type Empty() { return INVALID_HANDLE_VALUE; }
  static bool Release(Type handle) { return FindClose(handle) != FALSE; }
};
using ScopedFindHandle = UniqueAny<FindHandleTraits>;

}  // namespace tvkdma

#endif  // TVKDMA_OWNERS_SCOPED_FIND_HANDLE_WIN_H_

// An open registry key, closed with RegCloseKey.
#ifndef TVKDMA_OWNERS_SCOPED_HKEY_WIN_H_
#define TVKDMA_OWNERS_SCOPED_HKEY_WIN_H_

#include <windows.h>

#include "owners/unique_any_win.h"

namespace tvkdma {

struct HkeyTraits {
  using Type = HKEY;
  static Type Empty() { return nullptr; }
  static bool Release(Type key) { return RegCloseKey(key) == ERROR_SUCCESS; }
};
using ScopedHkey = UniqueAny<HkeyTraits>;

}  // namespace tvkdma

#endif  // TVKDMA_OWNERS_SCOPED_HKEY_WIN_H_

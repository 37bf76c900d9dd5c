// A BSTR, freed with SysFreeString.
#ifndef TVKDMA_OWNERS_SCOPED_BSTR_WIN_H_
#define TVKDMA_OWNERS_SCOPED_BSTR_WIN_H_

#include <oleauto.h>

#include "owners/unique_any_win.h"

namespace tvkdma {

struct BstrTraits {
  using Type = BSTR;
  static Type Empty() { return nullptr; }
  static bool Release(Type text) {
    SysFreeString(text);
    return true;
  }
};
using ScopedBstr = UniqueAny<BstrTraits>;

// A copy of `text`; it holds nothing when the string could not be allocated.
inline ScopedBstr MakeBstr(const wchar_t* text) { return ScopedBstr(SysAllocString(text)); }

}  // namespace tvkdma

#endif  // TVKDMA_OWNERS_SCOPED_BSTR_WIN_H_

// One reference to a COM object, given back with Release.
#ifndef TVKDMA_OWNERS_COM_PTR_WIN_H_
#define TVKDMA_OWNERS_COM_PTR_WIN_H_

#include "owners/unique_any_win.h"

namespace tvkdma {

template <typename Interface>
struct ComTraits {
  using Type = Interface*;
  static Type Empty() { return nullptr; }
  static bool Release(Type object) {
    object->Release();
    return true;
  }
};

template <typename Interface>
class ComPtr : public UniqueAny<ComTraits<Interface>> {
 public:
  using UniqueAny<ComTraits<Interface>>::UniqueAny;

  Interface* operator->() const { return this->get(); }
  // For CoCreateInstance and QueryInterface, which hand the object out as void**.
  void** receiveVoid() { return reinterpret_cast<void**>(this->receive()); }
};

}  // namespace tvkdma

#endif  // TVKDMA_OWNERS_COM_PTR_WIN_H_

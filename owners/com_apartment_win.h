// This thread's entry into COM: entered when the owner is made, left (CoUninitialize) when it
// goes, and only if the entry succeeded.
#ifndef TVKDMA_OWNERS_COM_APARTMENT_WIN_H_
#define TVKDMA_OWNERS_COM_APARTMENT_WIN_H_

#include <objbase.h>

namespace tvkdma {

class ComApartment {
 public:
  using Initialize = decltype(&CoInitializeEx);

  // Holds no entry.
  ComApartment() = default;
  // Enters COM through `initialize` (CoInitializeEx, or a stand-in of a test); S_FALSE, an
  // entry the thread already had, is owed a CoUninitialize as well.
  ComApartment(Initialize initialize, DWORD model) : status_(initialize(nullptr, model)) {}
  ~ComApartment() { Leave(); }

  ComApartment(ComApartment&& other) noexcept : status_(other.status_) { other.status_ = kNotEntered; }
  ComApartment& operator=(ComApartment&& other) noexcept {
    if (this != &other) {
      Leave();
      status_ = other.status_;
      other.status_ = kNotEntered;
    }
    return *this;
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

  // What the entry gave; a failure status when it failed.
  HRESULT status() const { return status_; }
  bool entered() const { return SUCCEEDED(status_); }

 private:
  static constexpr HRESULT kNotEntered = static_cast<HRESULT>(0x800401F0UL);  // CO_E_NOTINITIALIZED

  void Leave() {
    if (entered()) CoUninitialize();
    status_ = kNotEntered;
  }

  HRESULT status_ = kNotEntered;
};

}  // namespace tvkdma

#endif  // TVKDMA_OWNERS_COM_APARTMENT_WIN_H_

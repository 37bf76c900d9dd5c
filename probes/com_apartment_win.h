// Owns this thread's entry into COM and leaves it (CoUninitialize) when it goes out of scope.
#ifndef TVKDMA_PROBES_COM_APARTMENT_WIN_H_
#define TVKDMA_PROBES_COM_APARTMENT_WIN_H_

#include <objbase.h>

namespace tvkdma {

class ComApartment {
 public:
  ComApartment() = default;
  ~ComApartment() {
    if (entered_) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

  // After CoInitializeEx succeeded (S_FALSE included): from now on one CoUninitialize is owed.
  void Entered() { entered_ = true; }

 private:
  bool entered_ = false;
};

}  // namespace tvkdma

#endif  // TVKDMA_PROBES_COM_APARTMENT_WIN_H_

// Owns one VARIANT: initialised (VariantInit) when made, cleared (VariantClear) when it goes out
// of scope.
#ifndef TVKDMA_PROBES_SCOPED_VARIANT_WIN_H_
#define TVKDMA_PROBES_SCOPED_VARIANT_WIN_H_

#include <oleauto.h>

namespace tvkdma {

class ScopedVariant {
 public:
  // The data area starts zeroed as well, so a value that is never filled in reads as 0.
  ScopedVariant() : variant_() { VariantInit(&variant_); }
  ~ScopedVariant() { VariantClear(&variant_); }
  ScopedVariant(const ScopedVariant&) = delete;
  ScopedVariant& operator=(const ScopedVariant&) = delete;

  VARIANT* get() { return &variant_; }
  const VARIANT& value() const { return variant_; }

 private:
  VARIANT variant_;
};

}  // namespace tvkdma

#endif  // TVKDMA_PROBES_SCOPED_VARIANT_WIN_H_

// One VARIANT: initialised (VariantInit) when made, cleared (VariantClear) when it goes.
#ifndef TVKDMA_OWNERS_SCOPED_VARIANT_WIN_H_
#define TVKDMA_OWNERS_SCOPED_VARIANT_WIN_H_

#include <oleauto.h>

namespace tvkdma {

class ScopedVariant {
 public:
  using Initialize = decltype(&VariantInit);

  // The whole VARIANT is zeroed before VariantInit: XP's VariantInit sets only vt (Wine's zeroes
  // it all), and a probe that reads a value that a call never filled in must read 0, not what
  // the stack held. `initialize` is VariantInit, or a test's stand-in that does what XP's does.
  explicit ScopedVariant(Initialize initialize = &VariantInit) : variant_() { initialize(&variant_); }
  ~ScopedVariant() { VariantClear(&variant_); }

  // The value moves as it stands; the source is left empty, owing nothing.
  ScopedVariant(ScopedVariant&& other) noexcept : variant_(other.variant_) { other.Forget(); }
  ScopedVariant& operator=(ScopedVariant&& other) noexcept {
    if (this != &other) {
      VariantClear(&variant_);
      variant_ = other.variant_;
      other.Forget();
    }
    return *this;
  }
  ScopedVariant(const ScopedVariant&) = delete;
  ScopedVariant& operator=(const ScopedVariant&) = delete;

  // For a call that fills the VARIANT in; what it held is cleared first.
  VARIANT* receive() {
    VariantClear(&variant_);
    return &variant_;
  }
  // For a call that reads the VARIANT (a conversion's source).
  VARIANT* get() { return &variant_; }
  const VARIANT& value() const { return variant_; }

 private:
  void Forget() {
    variant_ = VARIANT();
    VariantInit(&variant_);
  }

  VARIANT variant_;
};

}  // namespace tvkdma

#endif  // TVKDMA_OWNERS_SCOPED_VARIANT_WIN_H_

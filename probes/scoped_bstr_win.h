// Owns one BSTR made from a wide string and frees it when it goes out of scope.
#ifndef TVKDMA_PROBES_SCOPED_BSTR_WIN_H_
#define TVKDMA_PROBES_SCOPED_BSTR_WIN_H_

#include <oleauto.h>

namespace tvkdma {

class ScopedBstr {
 public:
  // get() is null when the string could not be allocated.
  explicit ScopedBstr(const wchar_t* text) : text_(SysAllocString(text)) {}
  ~ScopedBstr() { SysFreeString(text_); }
  ScopedBstr(const ScopedBstr&) = delete;
  ScopedBstr& operator=(const ScopedBstr&) = delete;

  BSTR get() const { return text_; }

 private:
  BSTR text_;
};

}  // namespace tvkdma

#endif  // TVKDMA_PROBES_SCOPED_BSTR_WIN_H_

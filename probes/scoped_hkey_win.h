// Owns an open registry key and closes it when it goes out of scope.
#ifndef TVKDMA_PROBES_SCOPED_HKEY_WIN_H_
#define TVKDMA_PROBES_SCOPED_HKEY_WIN_H_

#include <windows.h>

namespace tvkdma {

class ScopedHkey {
 public:
  ScopedHkey() = default;
  ~ScopedHkey() {
    if (key_ != nullptr) RegCloseKey(key_);
  }
  ScopedHkey(const ScopedHkey&) = delete;
  ScopedHkey& operator=(const ScopedHkey&) = delete;

  HKEY get() const { return key_; }
  // For the open call to fill in; only on an owner that holds nothing yet.
  HKEY* receive() { return &key_; }

 private:
  HKEY key_ = nullptr;
};

}  // namespace tvkdma

#endif  // TVKDMA_PROBES_SCOPED_HKEY_WIN_H_

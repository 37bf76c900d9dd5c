// Owns a kernel object handle and closes it when it goes out of scope.
#ifndef TVKDMA_RECONFIGURE_SCOPED_HANDLE_WIN_H_
#define TVKDMA_RECONFIGURE_SCOPED_HANDLE_WIN_H_

#include <windows.h>

namespace tvkdma {

// Null means "holds nothing"; a caller whose API reports failure as INVALID_HANDLE_VALUE
// checks for that before handing the handle over.
class ScopedHandle {
 public:
  ScopedHandle() = default;
  explicit ScopedHandle(HANDLE handle) : handle_(handle) {}
  ~ScopedHandle() { Close(); }
  ScopedHandle(const ScopedHandle&) = delete;
  ScopedHandle& operator=(const ScopedHandle&) = delete;

  HANDLE get() const { return handle_; }

  // Closes the handle now, for callers that need to know whether that went through.
  // True when there was nothing to close.
  bool Close() {
    if (handle_ == nullptr) return true;
    const BOOL closed = CloseHandle(handle_);
    handle_ = nullptr;
    return closed != FALSE;
  }

 private:
  HANDLE handle_ = nullptr;
};

}  // namespace tvkdma

#endif  // TVKDMA_RECONFIGURE_SCOPED_HANDLE_WIN_H_

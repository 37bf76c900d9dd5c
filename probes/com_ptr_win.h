// Owns one reference to a COM object and releases it when it goes out of scope.
#ifndef TVKDMA_PROBES_COM_PTR_WIN_H_
#define TVKDMA_PROBES_COM_PTR_WIN_H_

namespace tvkdma {

template <typename Interface>
class ComPtr {
 public:
  ComPtr() = default;
  ~ComPtr() {
    if (object_ != nullptr) object_->Release();
  }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;

  Interface* get() const { return object_; }
  Interface* operator->() const { return object_; }
  // For the call that hands out the object; only on an owner that holds nothing yet.
  Interface** receive() { return &object_; }
  void** receiveVoid() { return reinterpret_cast<void**>(&object_); }

 private:
  Interface* object_ = nullptr;
};

}  // namespace tvkdma

#endif  // TVKDMA_PROBES_COM_PTR_WIN_H_

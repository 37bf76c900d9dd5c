// Sole ownership of one Windows resource held in a single value (a handle, a key, a pointer):
// released when the owner goes out of scope, movable, never copied.
#ifndef TVKDMA_OWNERS_UNIQUE_ANY_WIN_H_
#define TVKDMA_OWNERS_UNIQUE_ANY_WIN_H_

namespace tvkdma {

// Traits name the value's type, the value that holds nothing, and the call that releases a
// value (true when the system said it went through).
//   struct Traits { using Type = ...; static Type Empty(); static bool Release(Type); };
template <typename Traits>
class UniqueAny {
 public:
  using Type = typename Traits::Type;

  UniqueAny() = default;
  explicit UniqueAny(Type value) : value_(value) {}
  ~UniqueAny() { reset(); }

  UniqueAny(UniqueAny&& other) noexcept : value_(other.release()) {}
  UniqueAny& operator=(UniqueAny&& other) noexcept {
    if (this != &other) {
      reset();
      value_ = other.release();
    }
    return *this;
  }
  UniqueAny(const UniqueAny&) = delete;
  UniqueAny& operator=(const UniqueAny&) = delete;

  Type get() const { return value_; }
  bool empty() const { return value_ == Traits::Empty(); }

  // Gives the value up without releasing it.
  Type release() {
    const Type value = value_;
    value_ = Traits::Empty();
    return value;
  }

  // Releases what is held now, for callers that need to know whether that went through; true
  // when there was nothing to release.
  bool reset() {
    if (empty()) return true;
    return Traits::Release(release());
  }

  // For the call that hands out a new value: whatever was held is released first.
  Type* receive() {
    reset();
    return &value_;
  }

 private:
  Type value_ = Traits::Empty();
};

}  // namespace tvkdma

#endif  // TVKDMA_OWNERS_UNIQUE_ANY_WIN_H_

// What a probe gives: the value it read, and whether it read one at all.
#ifndef TVKDMA_CHECKER_PROBE_RESULT_H_
#define TVKDMA_CHECKER_PROBE_RESULT_H_

namespace tvkdma {

// A value that was not read stays the type's zero, and only `read` tells it from a value read.
template <typename T>
struct ProbeResult {
  T value{};
  bool read = false;
};

template <typename T>
constexpr ProbeResult<T> ReadValue(T value) {
  return {value, true};
}

}  // namespace tvkdma

#endif  // TVKDMA_CHECKER_PROBE_RESULT_H_

// Timing helpers shared by the benchmarks.
#ifndef TVKDMA_BENCH_BENCH_TIMING_WIN_H_
#define TVKDMA_BENCH_BENCH_TIMING_WIN_H_

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace bench {

// Seconds on the performance counter.
inline double Now() {
  // The tick count alone has no unit; dividing it by the frequency gives seconds, so only
  // differences between two calls mean anything.
  LARGE_INTEGER counter;
  LARGE_INTEGER frequency;
  QueryPerformanceCounter(&counter);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

inline double Median(std::vector<double> values) {
  // `values` is the function's own copy, so sorting leaves the caller's order alone.
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  // Needs at least one value. Four values average indexes 1 and 2.
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace bench

#endif  // TVKDMA_BENCH_BENCH_TIMING_WIN_H_

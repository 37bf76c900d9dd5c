/*
 * Counts the live blocks of COM's task allocator from inside its hooks. A block's address enters a
 * set after it is allocated and leaves it before it is freed, and the set's size is the live
 * count. One lock guards the set and the running total, as the hooks run on whichever thread
 * allocates. Both counts stay at zero until WatchTaskMemory has registered the spy.
 */
#include "task_memory_spy_win.h"

#include <windows.h>
#include <objbase.h>

#include <set>

namespace tvkdma_test {
namespace {

// COM calls the spy around every allocation and free of the task allocator, from any thread.
// It lives as long as the process: COM keeps it while spied blocks are still live.
class Spy final : public IMallocSpy {
 public:
  Spy() { InitializeCriticalSection(&lock_); }

  std::size_t Live() {
    EnterCriticalSection(&lock_);
    const std::size_t count = live_.size();
    LeaveCriticalSection(&lock_);
    return count;
  }
  std::size_t Allocations() {
    EnterCriticalSection(&lock_);
    const std::size_t count = allocations_;
    LeaveCriticalSection(&lock_);
    return count;
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IUnknown || iid == IID_IMallocSpy) {
      *object = static_cast<IMallocSpy*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // Fixed counts do, because the one spy is never destroyed.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

  SIZE_T STDMETHODCALLTYPE PreAlloc(SIZE_T size) override { return size; }
  void* STDMETHODCALLTYPE PostAlloc(void* block) override {
    if (block != nullptr) Insert(block, true);
    return block;
  }
  void* STDMETHODCALLTYPE PreFree(void* block, BOOL spied) override {
    // Blocks allocated before the spy was registered come with FALSE; they were never in the set.
    if (spied != FALSE) Erase(block);
    return block;
  }
  void STDMETHODCALLTYPE PostFree(BOOL) override {}
  // A reallocation may move the block, so the old address goes out here and PostRealloc puts the
  // new one in. The total does not grow.
  SIZE_T STDMETHODCALLTYPE PreRealloc(void* block, SIZE_T size, void** passed, BOOL spied) override {
    if (spied != FALSE) Erase(block);
    *passed = block;
    return size;
  }
  void* STDMETHODCALLTYPE PostRealloc(void* block, BOOL) override {
    if (block != nullptr) Insert(block, false);
    return block;
  }
  void* STDMETHODCALLTYPE PreGetSize(void* block, BOOL) override { return block; }
  SIZE_T STDMETHODCALLTYPE PostGetSize(SIZE_T size, BOOL) override { return size; }
  void* STDMETHODCALLTYPE PreDidAlloc(void* block, BOOL) override { return block; }
  int STDMETHODCALLTYPE PostDidAlloc(void*, BOOL, int allocated) override { return allocated; }
  void STDMETHODCALLTYPE PreHeapMinimize() override {}
  void STDMETHODCALLTYPE PostHeapMinimize() override {}

 private:
  void Insert(void* block, bool allocated) {
    EnterCriticalSection(&lock_);
    live_.insert(block);
    if (allocated) ++allocations_;
    LeaveCriticalSection(&lock_);
  }
  void Erase(void* block) {
    EnterCriticalSection(&lock_);
    live_.erase(block);
    LeaveCriticalSection(&lock_);
  }

  CRITICAL_SECTION lock_;
  std::set<void*> live_;  // on the C runtime's heap, which the spy does not watch
  std::size_t allocations_ = 0;
};

Spy& TheSpy() {
  static Spy* const spy = new Spy;  // never destroyed: COM may still call it at exit
  return *spy;
}

}  // namespace

bool WatchTaskMemory() {
  // With no buffer the call returns the size needed, terminator included, so 0 means unset.
  if (GetEnvironmentVariableW(L"OANOCACHE", nullptr, 0) == 0) return false;
  // The static keeps the first result: COM takes one spy at a time and would refuse a second
  // registration.
  static const bool registered = SUCCEEDED(CoRegisterMallocSpy(&TheSpy()));
  return registered;
}

std::size_t LiveTaskMemoryBlocks() { return TheSpy().Live(); }

std::size_t TaskMemoryAllocations() { return TheSpy().Allocations(); }

}  // namespace tvkdma_test

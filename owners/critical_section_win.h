// A critical section, and the hold of one for a scope.
//
// Neither moves: the system keeps the section's address while any thread waits on it, so the
// owner stays where it was made, and a hold belongs to the scope that took it.
#ifndef TVKDMA_OWNERS_CRITICAL_SECTION_WIN_H_
#define TVKDMA_OWNERS_CRITICAL_SECTION_WIN_H_

#include <windows.h>

namespace tvkdma {

class CriticalSection {
 public:
  CriticalSection() { InitializeCriticalSection(&section_); }
  ~CriticalSection() { DeleteCriticalSection(&section_); }
  CriticalSection(const CriticalSection&) = delete;
  CriticalSection& operator=(const CriticalSection&) = delete;

  void Enter() { EnterCriticalSection(&section_); }
  void Leave() { LeaveCriticalSection(&section_); }

 private:
  CRITICAL_SECTION section_;
};

// Entered when made, left when it goes. A thread that holds the section may enter it again.
class CriticalSectionHold {
 public:
  explicit CriticalSectionHold(CriticalSection& section) : section_(section) { section_.Enter(); }
  ~CriticalSectionHold() { section_.Leave(); }
  CriticalSectionHold(const CriticalSectionHold&) = delete;
  CriticalSectionHold& operator=(const CriticalSectionHold&) = delete;

 private:
  CriticalSection& section_;
};

}  // namespace tvkdma

#endif  // TVKDMA_OWNERS_CRITICAL_SECTION_WIN_H_

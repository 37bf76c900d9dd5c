// Helpers for tests that start the stand-in management tool: its environment, its record (read
// with record_text_win.h's text), the caller's current directory and a clock.
#ifndef TVKDMA_TESTS_WINDOWS_LAUNCHER_STANDIN_FIXTURE_WIN_H_
#define TVKDMA_TESTS_WINDOWS_LAUNCHER_STANDIN_FIXTURE_WIN_H_

#include <windows.h>

#include <string>
#include <vector>

#include "tests/windows/launcher/record_text_win.h"

namespace tvkdma_test {

// Sets the stand-in's variables for one case and removes them again. The record goes to
// record.txt in the current directory, deleted beforehand.
class StandinEnvironment {
 public:
  StandinEnvironment(DWORD exitCode, DWORD sleepMs);
  ~StandinEnvironment();
  StandinEnvironment(const StandinEnvironment&) = delete;
  StandinEnvironment& operator=(const StandinEnvironment&) = delete;

  // Tells the tool the value of a section handle to look for (HWCONTROL_STANDIN_SECTION), so
  // that its record says whether it inherited that handle.
  void OfferSection(HANDLE section) const;
  // The record's lines without their line feeds; empty when the tool wrote none.
  std::vector<std::string> ReadRecord() const;
  bool RecordExists() const;

 private:
  std::wstring recordPath_;
};

// Makes `directory` (created when missing) the current directory until it goes out of scope.
class ScopedCurrentDirectory {
 public:
  explicit ScopedCurrentDirectory(const std::wstring& directory);
  ~ScopedCurrentDirectory();
  ScopedCurrentDirectory(const ScopedCurrentDirectory&) = delete;
  ScopedCurrentDirectory& operator=(const ScopedCurrentDirectory&) = delete;

 private:
  std::wstring previous_;
};

// Seconds since construction.
class Stopwatch {
 public:
  Stopwatch();
  double Seconds() const;

 private:
  LARGE_INTEGER start_;
};

}  // namespace tvkdma_test

#endif  // TVKDMA_TESTS_WINDOWS_LAUNCHER_STANDIN_FIXTURE_WIN_H_

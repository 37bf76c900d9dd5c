// What the WMI locator double knows beyond one object: the fixture, the connection count, the
// live objects, and where events and problems are written.
#ifndef TVKDMA_TESTS_WINDOWS_WMI_DOUBLE_DOUBLE_STATE_WIN_H_
#define TVKDMA_TESTS_WINDOWS_WMI_DOUBLE_DOUBLE_STATE_WIN_H_

#include <windows.h>

#include <string>
#include <vector>

namespace wmi_double {

// What a call with arguments other than the probes' returns; the probe's failure line shows it.
const HRESULT kInvalidParameter = static_cast<HRESULT>(0x80041008UL);
const HRESULT kNotFound = static_cast<HRESULT>(0x80041002UL);

// One step of a connection that a fixture can make fail.
enum class Step { kCreate, kConnect, kBlanket, kQuery, kNext };

// What an injection does at its step: fail it, have ExecQuery hand back a null enumerator or Next
// a null instance, pause, hang (a service that does not answer) or crash (a fault inside the
// probe's call).
enum class Effect { kFail, kNullEnumerator, kNullInstance, kPause, kHang, kCrash };

struct Injection {
  Effect effect = Effect::kFail;
  Step step = Step::kCreate;
  HRESULT status = S_OK;
  unsigned connection = 0;  // 0: every connection
  unsigned after = 0;       // Next only: instances delivered before it takes effect
};

// One instance; its values as the fixture wrote them ("null" for a null value).
struct Instance {
  std::wstring first;   // StartingAddress, or Capacity
  std::wstring second;  // MemoryType (physical memory only)
};

// Device memory ranges made on demand, so that a fixture of very many ranges costs the double
// no memory: `count` ranges starting at `first`, then every `step` bytes upward.
struct DeviceMemorySeries {
  unsigned long long first = 0;
  unsigned long long step = 0;
  unsigned count = 0;
};

struct Fixture {
  std::vector<Instance> deviceMemory;
  DeviceMemorySeries deviceMemorySeries;  // served after deviceMemory
  std::vector<Instance> physicalMemory;
  std::vector<Injection> injections;
};

// Reads the file named by TVKDMA_WMI_FIXTURE; an unreadable or malformed file is a problem.
Fixture LoadFixture();

// The injected status of `step` on `connection`, or S_OK. For kNext, `delivered` counts the
// instances already delivered on that enumerator.
HRESULT InjectedStatus(const Fixture& fixture, Step step, unsigned connection, unsigned delivered);

// Whether ExecQuery on `connection` succeeds with a null enumerator.
bool InjectsNullEnumerator(const Fixture& fixture, unsigned connection);

// Whether Next on `connection`, after `delivered` instances, hands back a null instance.
bool InjectsNullInstance(const Fixture& fixture, unsigned connection, unsigned delivered);

// When the fixture pauses this call of `step` (`delivered` as for InjectedStatus): creates the
// file named by TVKDMA_WMI_PAUSED and waits until the one named by TVKDMA_WMI_RESUME exists, at
// most 60 s. When it hangs the call: sleeps kHangMs, then goes on. When it crashes the call:
// raises an access violation, which nothing in the double handles.
void PauseIfAsked(const Fixture& fixture, Step step, unsigned connection, unsigned delivered);

// Longer than any time limit a program under test puts on WMI, shorter than a test's own.
const DWORD kHangMs = 200000;

// Counts one more locator creation in the process environment and gives its number.
unsigned NextConnection();

// An event line for TVKDMA_WMI_TRACE.
void Trace(const std::string& line);
// A problem line for TVKDMA_WMI_LEAK_REPORT (standard error when unset), also traced.
void Problem(const std::string& line);

std::string Narrow(const std::wstring& text);
std::string Hex(HRESULT status);

// Live objects by kind, for the unload report and DllCanUnloadNow.
enum class Kind { kLocator, kServices, kEnumerator, kClassObject, kServerLock, kCount };
const char* KindName(Kind kind);
void CountCreated(Kind kind);
void CountReleased(Kind kind);
bool NothingAlive();
void ReportUnreleased();

}  // namespace wmi_double

#endif  // TVKDMA_TESTS_WINDOWS_WMI_DOUBLE_DOUBLE_STATE_WIN_H_

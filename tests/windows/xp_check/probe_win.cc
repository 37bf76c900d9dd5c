// Tiny programs for testing the XP check. Built without a variant, it imports only what XP
// has and must pass; each variant imports one thing that XP SP2 lacks and must be rejected.
// Other variants differ only in their link options (see xp_check.cmake).
#include <windows.h>

#if defined(TVKDMA_PROBE_GET_TICK_COUNT_64)
// Vista and later, so the XP headers do not declare it.
extern "C" __declspec(dllimport) ULONGLONG WINAPI GetTickCount64();
int main() { return static_cast<int>(GetTickCount64() & 1); }
#elif defined(TVKDMA_PROBE_REG_GET_VALUE)
// Links against the import library but is missing from 32-bit XP.
extern "C" __declspec(dllimport) LONG WINAPI RegGetValueW(HKEY, LPCWSTR, LPCWSTR, DWORD, LPDWORD, PVOID,
                                                          LPDWORD);
int main() {
  DWORD size = 0;
  return static_cast<int>(RegGetValueW(HKEY_LOCAL_MACHINE, L"SYSTEM", L"Missing", 0xFFFF, nullptr, nullptr,
                                       &size) & 1);
}
#elif defined(TVKDMA_PROBE_USER32)
// On XP, but from a DLL the checker does not use.
int main() { return MessageBeep(MB_OK) != FALSE ? 0 : 1; }
#else
int main() { return static_cast<int>(GetTickCount() & 1); }
#endif

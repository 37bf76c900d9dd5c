// Stands in for the run for installers where only its exit code matters: prints nothing and
// ends with the code in EXIT_CODE_STANDIN_CODE (unsigned decimal, as GetExitCodeProcess gives
// it: 3221225477 is an access violation's), 0 when it is not set.
#include <windows.h>

#include <cwchar>

int main() {
  wchar_t code[16];
  const DWORD length = GetEnvironmentVariableW(L"EXIT_CODE_STANDIN_CODE", code, 16);
  ExitProcess(length == 0 || length >= 16 ? 0 : static_cast<UINT>(std::wcstoul(code, nullptr, 10)));
}

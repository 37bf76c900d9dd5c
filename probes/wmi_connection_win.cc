/*
 * Brings COM up on the calling thread and connects it to the local WMI namespace, each step using
 * what the ones before set up. Open stops at the first failed status and writes one line for it.
 * Whatever was acquired by then stays in the members until the connection is destroyed.
 */
#include "probes/wmi_connection_win.h"

#include <cstdint>

#include "checker/number_format.h"
#include "checker/wording.h"
#include "owners/scoped_bstr_win.h"

namespace tvkdma {

ComStartup PlatformComStartup() { return ComStartup{&CoInitializeEx, &CoInitializeSecurity}; }

void WriteFailureLine(TextOutput& out, const char* phrase, HRESULT status) {
  Write(out, phrase);
  Write(out, wording::kErrorCode);
  // The cast keeps the 32 bits of a negative HRESULT as they are: E_OUTOFMEMORY is written as
  // 8007000e.
  WriteLowerHex(out, static_cast<std::uint32_t>(status));
  Write(out, "\n");
  // At once: the line must stand before whatever the run writes or waits for next.
  out.Flush();
}

bool WmiConnection::Open(TextOutput& out) {
  apartment_ = ComApartment(startup_.initialize, COINIT_MULTITHREADED);
  if (!apartment_.entered()) {
    WriteFailureLine(out, wording::kComInitializeFailed, apartment_.status());
    return false;
  }

  // COM takes this once per process while it stays initialised; a second connection opened beside
  // a live one would fail here with RPC_E_TOO_LATE.
  HRESULT status = startup_.initializeSecurity(nullptr, -1, nullptr, nullptr, RPC_C_AUTHN_LEVEL_DEFAULT,
                                       RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE, nullptr);
  if (FAILED(status)) {
    WriteFailureLine(out, wording::kSecurityFailed, status);
    return false;
  }

  status = CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER, IID_IWbemLocator,
                            locator_.receiveVoid());
  if (FAILED(status)) {
    WriteFailureLine(out, wording::kLocatorFailed, status);
    return false;
  }

  {
    // A string that cannot be made fails the step that needed it, like the call itself would.
    const ScopedBstr name = MakeBstr(L"ROOT\\CIMV2");
    status = name.empty() ? E_OUTOFMEMORY
                                   : locator_->ConnectServer(name.get(), nullptr, nullptr, nullptr, 0, nullptr,
                                                             nullptr, services_.receive());
  }
  if (FAILED(status)) {
    WriteFailureLine(out, wording::kConnectFailed, status);
    return false;
  }

  // Set on the proxy itself, so that queries sent through services() let WMI impersonate the
  // caller.
  status = CoSetProxyBlanket(services_.get(), RPC_C_AUTHN_WINNT, RPC_C_AUTHZ_NONE, nullptr, RPC_C_AUTHN_LEVEL_CALL,
                             RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE);
  if (FAILED(status)) {
    WriteFailureLine(out, wording::kBlanketFailed, status);
    return false;
  }
  return true;
}

}  // namespace tvkdma

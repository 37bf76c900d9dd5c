// The DLL's exports, the locator's class factory and the locator.
#include <windows.h>
#include <wbemcli.h>

#include <memory>
#include <string>

#include "double_state_win.h"
#include "objects_win.h"

namespace wmi_double {
namespace {

bool IsNull(const BSTR text) { return text == nullptr; }

// Answers ConnectServer for one numbered connection. The connection is shared with the services
// object made from it, which may therefore outlive the locator.
class Locator final : public CountedObject<IWbemLocator, IID_IWbemLocator, Kind::kLocator> {
 public:
  explicit Locator(std::shared_ptr<const Connection> connection) : connection_(std::move(connection)) {}

  HRESULT STDMETHODCALLTYPE ConnectServer(const BSTR strNetworkResource, const BSTR strUser,
                                          const BSTR strPassword, const BSTR strLocale, LONG lSecurityFlags,
                                          const BSTR strAuthority, IWbemContext* pCtx,
                                          IWbemServices** ppNamespace) override {
    const std::string number = std::to_string(connection_->number);
    if (ppNamespace == nullptr) {
      Problem("ConnectServer given no place for the services object");
      return kInvalidParameter;
    }
    *ppNamespace = nullptr;
    // The null test comes first because the comparison needs a string. The namespace must match in
    // case as well, and null user and password stand for the caller's own credentials.
    if (strNetworkResource == nullptr || lstrcmpW(strNetworkResource, L"ROOT\\CIMV2") != 0 || !IsNull(strUser) ||
        !IsNull(strPassword) || !IsNull(strLocale) || lSecurityFlags != 0 || !IsNull(strAuthority) ||
        pCtx != nullptr) {
      Problem("ConnectServer arguments differ (namespace '" +
              (strNetworkResource ? Narrow(strNetworkResource) : std::string("(null)")) + "', flags " +
              std::to_string(lSecurityFlags) + ")");
      return kInvalidParameter;
    }
    // The pause precedes the status lookup, so a test can hold the call and still have it fail.
    // The last argument is 0 because delivered instances matter to Next alone.
    PauseIfAsked(connection_->fixture, Step::kConnect, connection_->number, 0);
    const HRESULT injected = InjectedStatus(connection_->fixture, Step::kConnect, connection_->number, 0);
    if (injected != S_OK) {
      Trace("connect " + number + " failed " + Hex(injected));
      return injected;
    }
    Trace("connect " + number);
    *ppNamespace = NewServices(connection_);
    return WBEM_S_NO_ERROR;
  }

 private:
  // Private, so that an object ends through Release, whose delete reaches it by the base's virtual
  // destructor.
  ~Locator() = default;

  std::shared_ptr<const Connection> connection_;
};

// One static factory: its own references do not keep the DLL loaded, LockServer does.
class LocatorFactory final : public IClassFactory {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory)) {
      *object = static_cast<IClassFactory*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // Fixed values: the factory is a static object that is not deleted, so there is nothing to
  // count.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    const auto connection = std::make_shared<Connection>();
    // Numbered and loaded before the outer object is checked, so a refused request uses up a
    // number too. Both fields are set before the connection is shared as const.
    connection->number = NextConnection();
    connection->fixture = LoadFixture();
    const std::string number = std::to_string(connection->number);
    if (outer != nullptr) {
      Problem("locator " + number + " requested with an outer object");
      return CLASS_E_NOAGGREGATION;
    }
    PauseIfAsked(connection->fixture, Step::kCreate, connection->number, 0);
    const HRESULT injected = InjectedStatus(connection->fixture, Step::kCreate, connection->number, 0);
    if (injected != S_OK) {
      Trace("create " + number + " failed " + Hex(injected));
      return injected;
    }
    Trace("create " + number);
    Locator* locator = new Locator(connection);
    // The new locator holds one reference, QueryInterface adds the caller's and Release drops the
    // first, leaving 1. For an interface it does not serve, Release brings the count to 0, which
    // deletes the locator.
    const HRESULT status = locator->QueryInterface(riid, object);
    locator->Release();
    return status;
  }

  // Locks are counted like objects of their own kind, which is how DllCanUnloadNow sees them.
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
    if (lock) {
      CountCreated(Kind::kServerLock);
    } else {
      CountReleased(Kind::kServerLock);
    }
    return S_OK;
  }
};

LocatorFactory g_factory;

}  // namespace
}  // namespace wmi_double

extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID rclsid, REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  // The locator is the one class this DLL makes; other class ids are turned away before the
  // factory is asked.
  if (!IsEqualCLSID(rclsid, CLSID_WbemLocator)) return CLASS_E_CLASSNOTAVAILABLE;
  return wmi_double::g_factory.QueryInterface(riid, object);
}

// COM asks this when the process's last apartment ends: what is alive then was never released.
extern "C" HRESULT WINAPI DllCanUnloadNow() {
  if (wmi_double::NothingAlive()) return S_OK;
  wmi_double::ReportUnreleased();
  return S_FALSE;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_DETACH) {
    // Repeats nothing DllCanUnloadNow has told, unless a count has changed since. This runs under
    // the loader lock, so what is called here must keep to plain file and environment calls and
    // stay away from COM and from loading DLLs.
    wmi_double::ReportUnreleased();
    wmi_double::Trace("unload");
  }
  return TRUE;
}

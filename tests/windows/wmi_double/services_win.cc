// The services object of the double: ExecQuery, and the proxy blanket through IClientSecurity.
#include <windows.h>
#include <wbemcli.h>

#include <memory>
#include <string>

#include "double_state_win.h"
#include "objects_win.h"

namespace wmi_double {
namespace {

// ExecQuery compares its flags with this for equality, so an extra flag is refused just like a
// missing one.
const long kForwardOnlyReturnImmediately = WBEM_FLAG_FORWARD_ONLY | WBEM_FLAG_RETURN_IMMEDIATELY;

// Serves two interfaces from one object, which CountedObject cannot do, so it carries its own
// IUnknown methods around the same RefCount. Both bases derive from IUnknown, and the single
// AddRef and Release override the pair in each, so a reference taken through either interface
// lands in the same count.
class Services final : public IWbemServices, public IClientSecurity {
 public:
  explicit Services(std::shared_ptr<const Connection> connection) : connection_(std::move(connection)) {
    // Paired with CountReleased in Release; without both, NothingAlive and the leak report would
    // be wrong.
    CountCreated(Kind::kServices);
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (object == nullptr) return E_POINTER;
    // IUnknown is answered through the IWbemServices base whichever interface is asked, because
    // COM compares IUnknown pointers to tell whether two interfaces belong to one object. The cast
    // also picks one of the two IUnknown bases, which would otherwise be ambiguous.
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IWbemServices)) {
      *object = static_cast<IWbemServices*>(this);
    } else if (IsEqualIID(riid, IID_IClientSecurity)) {
      *object = static_cast<IClientSecurity*>(this);
    } else {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    refs_.Add();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return refs_.Add(); }
  ULONG STDMETHODCALLTYPE Release() override {
    // Kept in a local because the count is a member and is gone once the object deletes itself.
    const ULONG left = refs_.Drop();
    if (left == 0) {
      CountReleased(Kind::kServices);
      delete this;
    }
    return left;
  }

  // IClientSecurity: CoSetProxyBlanket hands its arguments on to this.
  HRESULT STDMETHODCALLTYPE SetBlanket(IUnknown* pProxy, DWORD dwAuthnSvc, DWORD dwAuthzSvc,
                                       OLECHAR* pServerPrincName, DWORD dwAuthnLevel, DWORD dwImpLevel,
                                       void* pAuthInfo, DWORD dwCapabilities) override {
    const std::string number = std::to_string(connection_->number);
    // The two bases sit at different addresses in the object, so the proxy may arrive as either
    // pointer and still mean this object.
    const bool isThis = pProxy == static_cast<IWbemServices*>(this) || pProxy == static_cast<IClientSecurity*>(this);
    // Arguments are judged before the pause and the injections, so a wrong call is reported even
    // where the fixture would fail this step anyway.
    if (!isThis || dwAuthnSvc != RPC_C_AUTHN_WINNT || dwAuthzSvc != RPC_C_AUTHZ_NONE || pServerPrincName != nullptr ||
        dwAuthnLevel != RPC_C_AUTHN_LEVEL_CALL || dwImpLevel != RPC_C_IMP_LEVEL_IMPERSONATE || pAuthInfo != nullptr ||
        dwCapabilities != EOAC_NONE) {
      // Expected arguments would read "proxy ok, authn 10, authz 0, level 3, impersonation 3,
      // capabilities 0". The principal name and the auth info are not printed, so a message with
      // just these values means that one of those two was not null.
      Problem("SetBlanket arguments differ (proxy " + std::string(isThis ? "ok" : "other") + ", authn " +
              std::to_string(dwAuthnSvc) + ", authz " + std::to_string(dwAuthzSvc) + ", level " +
              std::to_string(dwAuthnLevel) + ", impersonation " + std::to_string(dwImpLevel) +
              ", capabilities " + std::to_string(dwCapabilities) + ")");
      return kInvalidParameter;
    }
    // The pause comes before the status is looked up, so a paused or hung call can still fail
    // afterwards. The last argument is 0 because the delivered count matters for kNext alone.
    PauseIfAsked(connection_->fixture, Step::kBlanket, connection_->number, 0);
    const HRESULT injected = InjectedStatus(connection_->fixture, Step::kBlanket, connection_->number, 0);
    if (injected != S_OK) {
      Trace("blanket " + number + " failed " + Hex(injected));
      return injected;
    }
    Trace("blanket " + number);
    return S_OK;
  }
  // Neither this nor CopyProxy writes to its out parameters, traces or reports a problem; the
  // caller sees just the status.
  HRESULT STDMETHODCALLTYPE QueryBlanket(IUnknown*, DWORD*, DWORD*, OLECHAR**, DWORD*, DWORD*, void**,
                                         DWORD*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE CopyProxy(IUnknown*, IUnknown**) override { return E_NOTIMPL; }

  HRESULT STDMETHODCALLTYPE ExecQuery(const BSTR strQueryLanguage, const BSTR strQuery, LONG lFlags,
                                      IWbemContext* pCtx, IEnumWbemClassObject** ppEnum) override {
    const std::string number = std::to_string(connection_->number);
    // Checked first because the next step writes through the pointer. Clearing the result there
    // means that each later failure, and the injected null enumerator, leaves the caller with
    // null.
    if (ppEnum == nullptr) {
      Problem("ExecQuery given no place for the enumerator");
      return kInvalidParameter;
    }
    *ppEnum = nullptr;
    WmiClass wmiClass = WmiClass::kDeviceMemoryAddress;
    // A null query makes this false and skips both comparisons. The text must match one of the two
    // queries including its case and spacing, as no WQL is parsed here.
    bool knownQuery = strQuery != nullptr;
    if (knownQuery && lstrcmpW(strQuery, L"SELECT * FROM Win32_PhysicalMemory") == 0) {
      wmiClass = WmiClass::kPhysicalMemory;
    } else if (knownQuery) {
      knownQuery = lstrcmpW(strQuery, L"SELECT * FROM Win32_DeviceMemoryAddress") == 0;
    }
    if (strQueryLanguage == nullptr || lstrcmpW(strQueryLanguage, L"WQL") != 0 || !knownQuery ||
        lFlags != kForwardOnlyReturnImmediately || pCtx != nullptr) {
      // Null strings are shown as "(null)" so that they differ from empty ones. The flags go
      // through Hex, so the accepted value would read 0x00000030. A context that is not null is
      // refused as well but not shown.
      Problem("ExecQuery arguments differ (language '" +
              (strQueryLanguage ? Narrow(strQueryLanguage) : std::string("(null)")) + "', query '" +
              (strQuery ? Narrow(strQuery) : std::string("(null)")) + "', flags " + Hex(lFlags) + ")");
      return kInvalidParameter;
    }
    const std::string className =
        wmiClass == WmiClass::kPhysicalMemory ? "Win32_PhysicalMemory" : "Win32_DeviceMemoryAddress";
    PauseIfAsked(connection_->fixture, Step::kQuery, connection_->number, 0);
    // An injected failure is looked up before the null enumerator, so a fixture that asks for both
    // on one connection gets the failure. Its trace line reads like "query 1 Win32_PhysicalMemory
    // failed 0x80041002".
    const HRESULT injected = InjectedStatus(connection_->fixture, Step::kQuery, connection_->number, 0);
    if (injected != S_OK) {
      Trace("query " + number + " " + className + " failed " + Hex(injected));
      return injected;
    }
    // Success with a null enumerator: the status alone does not tell the caller that there is
    // something to read.
    if (InjectsNullEnumerator(connection_->fixture, connection_->number)) {
      Trace("query " + number + " " + className + " null");
      return WBEM_S_NO_ERROR;
    }
    // Traced before the enumerator is made, so this line precedes whatever the enumerator traces.
    // The enumerator shares the connection, which keeps the fixture alive even if this object is
    // released first. Its one reference passes to the caller.
    Trace("query " + number + " " + className);
    *ppEnum = NewEnumerator(connection_, wmiClass);
    return WBEM_S_NO_ERROR;
  }

  // From here on the methods exist because IWbemServices declares them pure virtual, and the class
  // could not be instantiated without them. They return E_NOTIMPL without touching their out
  // parameters or writing to the trace.
  HRESULT STDMETHODCALLTYPE OpenNamespace(const BSTR, LONG, IWbemContext*, IWbemServices**,
                                          IWbemCallResult**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE CancelAsyncCall(IWbemObjectSink*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryObjectSink(LONG, IWbemObjectSink**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetObject(const BSTR, LONG, IWbemContext*, IWbemClassObject**,
                                      IWbemCallResult**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetObjectAsync(const BSTR, LONG, IWbemContext*, IWbemObjectSink*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE PutClass(IWbemClassObject*, LONG, IWbemContext*, IWbemCallResult**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE PutClassAsync(IWbemClassObject*, LONG, IWbemContext*, IWbemObjectSink*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE DeleteClass(const BSTR, LONG, IWbemContext*, IWbemCallResult**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE DeleteClassAsync(const BSTR, LONG, IWbemContext*, IWbemObjectSink*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE CreateClassEnum(const BSTR, LONG, IWbemContext*, IEnumWbemClassObject**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE CreateClassEnumAsync(const BSTR, LONG, IWbemContext*, IWbemObjectSink*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE PutInstance(IWbemClassObject*, LONG, IWbemContext*, IWbemCallResult**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE PutInstanceAsync(IWbemClassObject*, LONG, IWbemContext*, IWbemObjectSink*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE DeleteInstance(const BSTR, LONG, IWbemContext*, IWbemCallResult**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE DeleteInstanceAsync(const BSTR, LONG, IWbemContext*, IWbemObjectSink*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE CreateInstanceEnum(const BSTR, LONG, IWbemContext*, IEnumWbemClassObject**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE CreateInstanceEnumAsync(const BSTR, LONG, IWbemContext*, IWbemObjectSink*) override {
    return E_NOTIMPL;
  }
  // The asynchronous forms never call the sink, so a caller must go by the returned status and not
  // wait for a completion call.
  HRESULT STDMETHODCALLTYPE ExecQueryAsync(const BSTR, const BSTR, LONG, IWbemContext*, IWbemObjectSink*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE ExecNotificationQuery(const BSTR, const BSTR, LONG, IWbemContext*,
                                                  IEnumWbemClassObject**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE ExecNotificationQueryAsync(const BSTR, const BSTR, LONG, IWbemContext*,
                                                       IWbemObjectSink*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE ExecMethod(const BSTR, const BSTR, LONG, IWbemContext*, IWbemClassObject*,
                                       IWbemClassObject**, IWbemCallResult**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE ExecMethodAsync(const BSTR, const BSTR, LONG, IWbemContext*, IWbemClassObject*,
                                            IWbemObjectSink*) override {
    return E_NOTIMPL;
  }

 private:
  // Private, so the object can live only on the heap and end through Release. It need not be
  // virtual, as the class is final and Release deletes it by its own type.
  ~Services() = default;

  RefCount refs_;
  // Const, because the enumerators made here share the same connection and fixture.
  std::shared_ptr<const Connection> connection_;
};

}  // namespace

// The way in from other sources, since the class itself is local to this one. The count starts at
// 1, so the caller owns that reference and must release it.
IWbemServices* NewServices(std::shared_ptr<const Connection> connection) {
  return new Services(std::move(connection));
}

}  // namespace wmi_double

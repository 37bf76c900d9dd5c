// The result of a query in the double: the forward-only enumerator and the instances it hands out.
#include <windows.h>
#include <wbemcli.h>

#include <cwchar>
#include <memory>
#include <string>

#include "double_state_win.h"
#include "objects_win.h"

namespace wmi_double {
namespace {

// One row of a query result. It keeps the fixture's text and turns it into a VARIANT at each Get,
// so an injected failure can hit one property while the others still read normally.
class ClassObject final : public CountedObject<IWbemClassObject, IID_IWbemClassObject, Kind::kClassObject> {
 public:
  // Copies the instance, because the enumerator passes a temporary for the ranges of a series.
  ClassObject(WmiClass wmiClass, const Instance& instance) : class_(wmiClass), instance_(instance) {}

  HRESULT STDMETHODCALLTYPE Get(LPCWSTR wszName, LONG lFlags, VARIANT* pVal, CIMTYPE* pType,
                                LONG* plFlavor) override {
    const std::string name = wszName ? Narrow(wszName) : std::string("(null)");
    // Serves a plain read of the value: flags must be 0, and the type and flavor pointers null.
    if (pVal == nullptr || lFlags != 0 || pType != nullptr || plFlavor != nullptr) {
      Problem("Get of '" + name + "': arguments differ (flags " + std::to_string(lFlags) + ")");
      return kInvalidParameter;
    }
    // Writing over a VARIANT that holds a string would leak it, so the caller has to initialize it
    // before the first Get and clear it between two. The check reads vt, which must therefore be
    // set by then.
    if (pVal->vt != VT_EMPTY) {
      Problem("Get of '" + name + "' given a VARIANT that is not empty");
      return kInvalidParameter;
    }
    // The field named first holds either StartingAddress or Capacity, so the class has to be
    // tested along with the name.
    if (class_ == WmiClass::kDeviceMemoryAddress && name == "StartingAddress") return AsString(instance_.first, pVal);
    if (class_ == WmiClass::kPhysicalMemory && name == "Capacity") return AsString(instance_.first, pVal);
    if (class_ == WmiClass::kPhysicalMemory && name == "MemoryType") return AsInteger(instance_.second, pVal);
    Problem("Get of '" + name + "', which the instance does not have");
    return kNotFound;
  }

  // The methods from here to the destructor fill out the interface. They return E_NOTIMPL without
  // a trace or problem line and leave their output arguments untouched.
  HRESULT STDMETHODCALLTYPE GetQualifierSet(IWbemQualifierSet**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Put(LPCWSTR, LONG, VARIANT*, CIMTYPE) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Delete(LPCWSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetNames(LPCWSTR, LONG, VARIANT*, SAFEARRAY**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE BeginEnumeration(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Next(LONG, BSTR*, VARIANT*, CIMTYPE*, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EndEnumeration() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetPropertyQualifierSet(LPCWSTR, IWbemQualifierSet**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Clone(IWbemClassObject**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetObjectText(LONG, BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SpawnDerivedClass(LONG, IWbemClassObject**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SpawnInstance(LONG, IWbemClassObject**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CompareTo(LONG, IWbemClassObject*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetPropertyOrigin(LPCWSTR, BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE InheritsFrom(LPCWSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMethod(LPCWSTR, LONG, IWbemClassObject**, IWbemClassObject**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE PutMethod(LPCWSTR, LONG, IWbemClassObject*, IWbemClassObject*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE DeleteMethod(LPCWSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE BeginMethodEnumeration(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE NextMethod(LONG, BSTR*, IWbemClassObject**, IWbemClassObject**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE EndMethodEnumeration() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMethodQualifierSet(LPCWSTR, IWbemQualifierSet**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMethodOrigin(LPCWSTR, BSTR*) override { return E_NOTIMPL; }

 private:
  ~ClassObject() = default;

  // "fail:0x<status>": the Get of this property returns that status and leaves the VARIANT empty.
  static bool InjectedFailure(const std::wstring& value, HRESULT* status) {
    // "fail:0x" is seven characters long, so "fail:0x80041001" is read from its eighth and gives
    // the status 0x80041001.
    if (value.compare(0, 7, L"fail:0x") != 0) return false;
    *status = static_cast<HRESULT>(std::wcstoul(value.c_str() + 7, nullptr, 16));
    return true;
  }

  // uint64 properties arrive from WMI as decimal strings.
  static HRESULT AsString(const std::wstring& value, VARIANT* out) {
    HRESULT failure = S_OK;
    // Comes before any write to out, which keeps the VARIANT empty on failure.
    if (InjectedFailure(value, &failure)) return failure;
    // A null property is a success with VT_NULL, so callers have to look at vt before they use the
    // value.
    if (value == L"null") {
      out->vt = VT_NULL;
      return WBEM_S_NO_ERROR;
    }
    out->vt = VT_BSTR;
    // The string belongs to the caller, who frees it with VariantClear. If the allocation fails,
    // vt is VT_BSTR with a null pointer, which VariantClear accepts.
    out->bstrVal = SysAllocString(value.c_str());
    if (out->bstrVal == nullptr) return E_OUTOFMEMORY;
    return WBEM_S_NO_ERROR;
  }
  static HRESULT AsInteger(const std::wstring& value, VARIANT* out) {
    HRESULT failure = S_OK;
    if (InjectedFailure(value, &failure)) return failure;
    if (value == L"null") {
      out->vt = VT_NULL;
      return WBEM_S_NO_ERROR;
    }
    out->vt = VT_I4;
    // WMI hands a uint32 property over as VT_I4, so "24" becomes the integer 24 here and not a
    // string. Text without leading digits reads as 0.
    out->lVal = std::wcstol(value.c_str(), nullptr, 10);
    return WBEM_S_NO_ERROR;
  }

  WmiClass class_;
  Instance instance_;
};

// Walks the instances of one query once, from front to back. The position delivered_ serves as
// index, as end test and as the number that an injection's "after" is compared with.
class Enumerator final : public CountedObject<IEnumWbemClassObject, IID_IEnumWbemClassObject, Kind::kEnumerator> {
 public:
  Enumerator(std::shared_ptr<const Connection> connection, WmiClass wmiClass)
      : connection_(std::move(connection)), class_(wmiClass) {}

  HRESULT STDMETHODCALLTYPE Next(LONG lTimeout, ULONG uCount, IWbemClassObject** apObjects,
                                 ULONG* puReturned) override {
    const std::string number = std::to_string(connection_->number);
    if (apObjects == nullptr || puReturned == nullptr) {
      Problem("Next given no place for the instance or the count");
      return kInvalidParameter;
    }
    *puReturned = 0;
    // WBEM_INFINITE is an unsigned-looking 0xFFFFFFFF, cast to compare with the signed time-out of
    // -1. The count must be 1, so the code below fills apObjects[0] and no other slot.
    if (lTimeout != static_cast<LONG>(WBEM_INFINITE) || uCount != 1) {
      Problem("Next arguments differ (time-out " + std::to_string(lTimeout) + ", count " + std::to_string(uCount) +
              ")");
      return kInvalidParameter;
    }
    PauseIfAsked(connection_->fixture, Step::kNext, connection_->number, delivered_);
    // "Fail next 0x80041001 * 2" lets two instances through and fails the third call. The position
    // does not move on a failure, so a repeated Next fails again.
    const HRESULT injected = InjectedStatus(connection_->fixture, Step::kNext, connection_->number, delivered_);
    if (injected != S_OK) {
      Trace("next " + number + " failed " + Hex(injected));
      return injected;
    }
    // The position stays put here too, so further calls keep getting a null instance as long as
    // the injection applies.
    if (InjectsNullInstance(connection_->fixture, connection_->number, delivered_)) {
      // A success that claims one instance and hands back none.
      apObjects[0] = nullptr;
      *puReturned = 1;
      Trace("next " + number + " null");
      return WBEM_S_NO_ERROR;
    }
    const auto& instances = class_ == WmiClass::kPhysicalMemory ? connection_->fixture.physicalMemory
                                                                : connection_->fixture.deviceMemory;
    const DeviceMemorySeries& series = connection_->fixture.deviceMemorySeries;
    // The series adds to device memory alone. Two listed ranges and a series of 3 make five
    // instances in all.
    const unsigned seriesCount = class_ == WmiClass::kPhysicalMemory ? 0 : series.count;
    if (delivered_ >= instances.size() + seriesCount) {
      Trace("next " + number + " end");
      // WBEM_S_FALSE is a success code that FAILED() does not catch; the caller sees the end by
      // this status or by the count, which is still 0.
      return WBEM_S_FALSE;
    }
    if (delivered_ < instances.size()) {
      apObjects[0] = NewClassObject(class_, instances[delivered_]);
    } else {
      // Indexes past the listed ranges count from the start of the series. With two listed, first
      // 4096 and step 8192, position 2 gives 4096 and position 3 gives 12288. The decimal text has
      // the same form as a value from the fixture.
      const unsigned long long start = series.first + series.step * (delivered_ - instances.size());
      apObjects[0] = NewClassObject(class_, Instance{std::to_wstring(start), std::wstring()});
    }
    // Moved after the instance is made, so the trace numbers instances from 1: the first on
    // connection 1 reads "next 1 1".
    ++delivered_;
    *puReturned = 1;
    Trace("next " + number + " " + std::to_string(delivered_));
    return WBEM_S_NO_ERROR;
  }

  // Going back, copying and skipping are not offered, so a second pass needs a new ExecQuery.
  HRESULT STDMETHODCALLTYPE Reset() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE NextAsync(ULONG, IWbemObjectSink*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Clone(IEnumWbemClassObject**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Skip(LONG, ULONG) override { return E_NOTIMPL; }

 private:
  ~Enumerator() = default;

  // Shared, so the fixture stays valid for Next after the caller has released the locator and the
  // services object.
  std::shared_ptr<const Connection> connection_;
  WmiClass class_;
  unsigned delivered_ = 0;
};

}  // namespace

// The way for other files to make an Enumerator, whose class is local to this one; they see just
// the interface.
IEnumWbemClassObject* NewEnumerator(std::shared_ptr<const Connection> connection, WmiClass wmiClass) {
  return new Enumerator(std::move(connection), wmiClass);
}

IWbemClassObject* NewClassObject(WmiClass wmiClass, const Instance& instance) {
  return new ClassObject(wmiClass, instance);
}

}  // namespace wmi_double

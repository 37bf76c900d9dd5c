// The COM objects of the WMI locator double, each made with one reference held by the caller.
#ifndef TVKDMA_TESTS_WINDOWS_WMI_DOUBLE_OBJECTS_WIN_H_
#define TVKDMA_TESTS_WINDOWS_WMI_DOUBLE_OBJECTS_WIN_H_

#include <wbemcli.h>

#include <memory>
#include <vector>

#include "double_state_win.h"

namespace wmi_double {

// The two classes the double serves.
enum class WmiClass { kDeviceMemoryAddress, kPhysicalMemory };

struct Connection {
  unsigned number = 0;
  Fixture fixture;
};

IWbemServices* NewServices(std::shared_ptr<const Connection> connection);
IEnumWbemClassObject* NewEnumerator(std::shared_ptr<const Connection> connection, WmiClass wmiClass);
IWbemClassObject* NewClassObject(WmiClass wmiClass, const Instance& instance);

// The one reference count of an object, made with the caller's reference.
class RefCount {
 public:
  ULONG Add() { return static_cast<ULONG>(InterlockedIncrement(&count_)); }
  ULONG Drop() { return static_cast<ULONG>(InterlockedDecrement(&count_)); }

 private:
  LONG count_ = 1;
};

// IUnknown of an object that serves one interface: alive, by its kind, from its making until
// its last reference is released.
template <typename Interface, const IID& kInterfaceId, Kind kKind>
class CountedObject : public Interface {
 public:
  CountedObject() { CountCreated(kKind); }
  CountedObject(const CountedObject&) = delete;
  CountedObject& operator=(const CountedObject&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (!IsEqualIID(riid, IID_IUnknown) && !IsEqualIID(riid, kInterfaceId)) {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    *object = static_cast<Interface*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return refs_.Add(); }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = refs_.Drop();
    if (left == 0) {
      CountReleased(kKind);
      delete this;
    }
    return left;
  }

 protected:
  virtual ~CountedObject() = default;

 private:
  RefCount refs_;
};

}  // namespace wmi_double

#endif  // TVKDMA_TESTS_WINDOWS_WMI_DOUBLE_OBJECTS_WIN_H_

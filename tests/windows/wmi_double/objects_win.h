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

// Shared by the objects: the one reference count of an object with several interfaces.
class RefCount {
 public:
  ULONG Add() { return static_cast<ULONG>(InterlockedIncrement(&count_)); }
  ULONG Drop() { return static_cast<ULONG>(InterlockedDecrement(&count_)); }

 private:
  LONG count_ = 1;
};

}  // namespace wmi_double

#endif  // TVKDMA_TESTS_WINDOWS_WMI_DOUBLE_OBJECTS_WIN_H_

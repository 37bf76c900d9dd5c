#include "probes/wmi_probes_win.h"

#include "checker/memory_layout.h"
#include "probes/com_ptr_win.h"
#include "probes/scoped_bstr_win.h"
#include "probes/scoped_variant_win.h"

namespace tvkdma {
namespace {

const std::uint64_t kSixteenMegabytes = 16777216;

// A value converted to VT_UI8; one that did not convert counts as 0.
std::uint64_t ConvertedValue(const ScopedVariant& converted) {
  return V_VT(&converted.value()) == VT_UI8 ? V_UI8(&converted.value()) : 0;
}

std::uint64_t ReadAsUint64(IWbemClassObject* instance, const wchar_t* property, ScopedVariant& value,
                           ScopedVariant& converted) {
  instance->Get(property, 0, value.get(), nullptr, nullptr);
  VariantChangeType(converted.get(), value.get(), 0, VT_UI8);
  return ConvertedValue(converted);
}

// Memory types 3 to 16 and 18 are not installed memory of their own.
bool IsCountedMemoryType(std::uint32_t type) { return type < 3 || (type > 16 && type != 18); }

void KeepLowestStartAbove16Mb(IWbemClassObject* instance, std::uint64_t& minimum) {
  ScopedVariant start;
  ScopedVariant converted;
  const std::uint64_t value = ReadAsUint64(instance, L"StartingAddress", start, converted);
  if (value > kSixteenMegabytes && value < minimum) minimum = value;
}

void AddCountedCapacity(IWbemClassObject* instance, std::uint64_t& sum) {
  ScopedVariant capacity;
  ScopedVariant converted;
  ScopedVariant memoryType;
  const std::uint64_t bytes = ReadAsUint64(instance, L"Capacity", capacity, converted);
  instance->Get(L"MemoryType", 0, memoryType.get(), nullptr, nullptr);
  // The 32-bit integer in the value's data, whatever type the value says it has.
  const std::uint32_t type = V_UI4(&memoryType.value());
  if (IsCountedMemoryType(type)) sum += bytes;
}

// The frame both probes share: open, query, walk the instances one by one, close.
std::uint64_t RunQuery(std::ostream& out, const ComStartup& startup, const wchar_t* query, std::uint64_t initial,
                       void (*rule)(IWbemClassObject*, std::uint64_t&)) {
  WmiConnection connection(startup);
  if (!connection.Open(out)) return kWmiProbeFailed;

  ComPtr<IEnumWbemClassObject> enumerator;
  HRESULT status = E_OUTOFMEMORY;
  {
    const ScopedBstr language(L"WQL");
    const ScopedBstr text(query);
    if (language.get() != nullptr && text.get() != nullptr) {
      status = connection.services()->ExecQuery(language.get(), text.get(),
                                                WBEM_FLAG_FORWARD_ONLY | WBEM_FLAG_RETURN_IMMEDIATELY, nullptr,
                                                enumerator.receive());
    }
  }
  if (FAILED(status)) {
    WriteFailureLine(out, "Query for processes failed. ", status);
    return kWmiProbeFailed;
  }

  std::uint64_t result = initial;
  while (enumerator.get() != nullptr) {
    ComPtr<IWbemClassObject> instance;
    ULONG returned = 0;
    enumerator->Next(static_cast<LONG>(WBEM_INFINITE), 1, instance.receive(), &returned);
    if (returned == 0) break;
    rule(instance.get(), result);
  }
  return result;
}

}  // namespace

std::uint64_t QueryPciSpaceStart(std::ostream& out, const ComStartup& startup) {
  return RunQuery(out, startup, L"SELECT * FROM Win32_DeviceMemoryAddress", kNoPciSpace, KeepLowestStartAbove16Mb);
}

std::uint64_t QueryInstalledMemory(std::ostream& out, const ComStartup& startup) {
  return RunQuery(out, startup, L"SELECT * FROM Win32_PhysicalMemory", 0, AddCountedCapacity);
}

std::uint64_t QueryPciSpaceStart(std::ostream& out) { return QueryPciSpaceStart(out, PlatformComStartup()); }

std::uint64_t QueryInstalledMemory(std::ostream& out) { return QueryInstalledMemory(out, PlatformComStartup()); }

}  // namespace tvkdma

#include "probes/wmi_probes_win.h"

#include <limits>
#include <optional>

#include "checker/memory_layout.h"
#include "checker/wording.h"
#include "memory_map/physical_memory_map.h"
#include "owners/com_ptr_win.h"
#include "owners/scoped_bstr_win.h"
#include "owners/scoped_variant_win.h"
#include "probes/physical_memory_map_reader.h"

namespace tvkdma {
namespace {

// The status of a running sum that would pass 2^64 - 1: ERROR_ARITHMETIC_OVERFLOW as an HRESULT.
const HRESULT kSumOverflow = static_cast<HRESULT>(0x80070216UL);

// The PCI probe's running minimum starts above every start that a range can be kept with, so
// a minimum still there at the end means that no range was kept.
constexpr std::uint64_t kNoRangeKept = ~std::uint64_t{0};

// Reads the property and converts it to VT_UI8; the status is that of the call that failed.
HRESULT ReadAsUint64(IWbemClassObject* instance, const wchar_t* property, ScopedVariant& value,
                     ScopedVariant& converted, std::uint64_t& result) {
  HRESULT status = instance->Get(property, 0, value.receive(), nullptr, nullptr);
  if (FAILED(status)) return status;
  status = VariantChangeType(converted.receive(), value.get(), 0, VT_UI8);
  if (FAILED(status)) return status;
  result = V_UI8(&converted.value());
  return S_OK;
}

// Memory types 3 to 16 and 18 are not installed memory of their own.
bool IsCountedMemoryType(std::uint32_t type) { return type < 3 || (type > 16 && type != 18); }

// A range whose start cannot be read might be the lowest one, so it fails the probe. One that
// starts inside the RAM Windows uses is no PCI start.
HRESULT KeepLowestPciSpaceStart(IWbemClassObject* instance, const MemoryRuns& ramRuns, std::uint64_t& minimum) {
  ScopedVariant start;
  ScopedVariant converted;
  std::uint64_t value = 0;
  const HRESULT status = ReadAsUint64(instance, L"StartingAddress", start, converted, value);
  if (FAILED(status)) return status;
  if (value < minimum && CountsAsPciSpaceStart(value, ramRuns)) minimum = value;
  return S_OK;
}

// Only a counted module needs its capacity: one that is not counted never fails the probe.
HRESULT AddCountedCapacity(IWbemClassObject* instance, const MemoryRuns& /*ramRuns*/, std::uint64_t& sum) {
  ScopedVariant capacity;
  ScopedVariant converted;
  ScopedVariant memoryType;
  std::uint64_t bytes = 0;
  const HRESULT capacityStatus = ReadAsUint64(instance, L"Capacity", capacity, converted, bytes);
  instance->Get(L"MemoryType", 0, memoryType.receive(), nullptr, nullptr);
  // The 32-bit integer in the value's data, whatever type the value says it has; null reads as 0.
  const std::uint32_t type = V_UI4(&memoryType.value());
  if (!IsCountedMemoryType(type)) return S_OK;
  if (FAILED(capacityStatus)) return capacityStatus;
  if (bytes > std::numeric_limits<std::uint64_t>::max() - sum) return kSumOverflow;
  sum += bytes;
  return S_OK;
}

// The frame both probes share: open, query, walk the instances one by one, close. The rule
// gathers into `result` from the value it holds at the start, and is given the RAM runs of the
// map; only the PCI probe's rule looks at them. False, its line written, when nothing was read.
bool RunQuery(TextOutput& out, const ComStartup& startup, const wchar_t* query,
              HRESULT (*rule)(IWbemClassObject*, const MemoryRuns&, std::uint64_t&), const MemoryRuns& ramRuns,
              std::uint64_t& result) {
  WmiConnection connection(startup);
  if (!connection.Open(out)) return false;

  ComPtr<IEnumWbemClassObject> enumerator;
  HRESULT status = E_OUTOFMEMORY;
  {
    const ScopedBstr language = MakeBstr(L"WQL");
    const ScopedBstr text = MakeBstr(query);
    if (!language.empty() && !text.empty()) {
      status = connection.services()->ExecQuery(language.get(), text.get(),
                                                WBEM_FLAG_FORWARD_ONLY | WBEM_FLAG_RETURN_IMMEDIATELY, nullptr,
                                                enumerator.receive());
    }
  }
  // A query that succeeds and hands back no enumerator has no result either, as a null instance.
  if (SUCCEEDED(status) && enumerator.get() == nullptr) status = E_POINTER;
  if (FAILED(status)) {
    WriteFailureLine(out, wording::kQueryFailed, status);
    return false;
  }

  for (;;) {
    ComPtr<IWbemClassObject> instance;
    ULONG returned = 0;
    status = enumerator->Next(static_cast<LONG>(WBEM_INFINITE), 1, instance.receive(), &returned);
    if (SUCCEEDED(status) && returned == 0) break;
    // A success that claims an instance and hands back none is no result either.
    if (SUCCEEDED(status) && instance.get() == nullptr) status = E_POINTER;
    if (SUCCEEDED(status)) status = rule(instance.get(), ramRuns, result);
    if (FAILED(status)) {
      // A result that was only partly read is no result: the walk and its reads report here.
      WriteFailureLine(out, wording::kReadFailed, status);
      return false;
    }
  }
  return true;
}

}  // namespace

PciSpaceResult QueryPciSpaceStart(TextOutput& out, const ComStartup& startup, const MemoryRuns& ramRuns) {
  std::uint64_t lowest = kNoRangeKept;
  PciSpaceResult result;
  result.read = RunQuery(out, startup, L"SELECT * FROM Win32_DeviceMemoryAddress", KeepLowestPciSpaceStart, ramRuns,
                         lowest);
  if (result.read && lowest != kNoRangeKept) result.value = lowest;
  return result;
}

ProbeResult<std::uint64_t> QueryInstalledMemory(TextOutput& out, const ComStartup& startup) {
  MemoryRuns none;  // only its count is set: the memory rule reads no runs
  ProbeResult<std::uint64_t> sum;
  sum.read = RunQuery(out, startup, L"SELECT * FROM Win32_PhysicalMemory", AddCountedCapacity, none, sum.value);
  // A walk that broke off leaves no partial sum behind.
  if (!sum.read) sum.value = 0;
  return sum;
}

// The map is read before the connection opens: a registry read, silent whatever comes of it.
PciSpaceResult QueryPciSpaceStart(TextOutput& out, const ComStartup& startup) {
  const MemoryRuns ramRuns = ReadPhysicalMemoryRuns();
  return QueryPciSpaceStart(out, startup, ramRuns);
}

PciSpaceResult QueryPciSpaceStart(TextOutput& out) { return QueryPciSpaceStart(out, PlatformComStartup()); }

ProbeResult<std::uint64_t> QueryInstalledMemory(TextOutput& out) {
  return QueryInstalledMemory(out, PlatformComStartup());
}

}  // namespace tvkdma

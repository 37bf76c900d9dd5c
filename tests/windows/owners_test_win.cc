// The owners of Windows resources (owners/): moves, receive() releasing first, reset()'s
// result, the strings that the BSTR and VARIANT owners free (seen through the task allocator,
// see task_memory_spy_win.h), the COM apartment left only when it was entered, a folder search
// ended, a file opened or not, a VARIANT that starts all zeros, and a critical section held and
// left.
#define DOCTEST_CONFIG_IMPLEMENT_WITH_MAIN
#include <doctest/doctest.h>
#include <windows.h>
#include <objbase.h>
#include <oleauto.h>

#include <cstring>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "owners/com_apartment_win.h"
#include "owners/com_ptr_win.h"
#include "owners/critical_section_win.h"
#include "owners/scoped_bstr_win.h"
#include "owners/scoped_file_handle_win.h"
#include "owners/scoped_find_handle_win.h"
#include "owners/scoped_handle_win.h"
#include "owners/scoped_variant_win.h"
#include "owners/unique_any_win.h"
#include "task_memory_spy_win.h"

namespace {

// Values that the counting traits release, in order; a negative value's release fails.
std::vector<int> g_released;

// Zero is the empty value. Release records its argument before it judges it by sign, so a failed
// release is still listed, and a release of an empty owner would show up as a 0 in g_released.
struct CountingTraits {
  using Type = int;
  static Type Empty() { return 0; }
  static bool Release(Type value) {
    g_released.push_back(value);
    return value > 0;
  }
};
using Owner = tvkdma::UniqueAny<CountingTraits>;

// Two copies would each release the same value, so copying has to be ruled out at compile time; no
// run of the tests could show it.
static_assert(!std::is_copy_constructible<Owner>::value && !std::is_copy_assignable<Owner>::value,
              "an owner is never copied");
static_assert(std::is_nothrow_move_constructible<Owner>::value && std::is_nothrow_move_assignable<Owner>::value,
              "an owner moves without throwing");
static_assert(!std::is_copy_constructible<tvkdma::ComApartment>::value &&
                  std::is_nothrow_move_constructible<tvkdma::ComApartment>::value &&
                  !std::is_copy_constructible<tvkdma::ScopedVariant>::value &&
                  std::is_nothrow_move_constructible<tvkdma::ScopedVariant>::value,
              "the apartment and the VARIANT move, never copy");

using Released = std::vector<int>;

// The thread's place in COM, found without changing it.
enum class Apartment { kNone, kMultithreaded, kSingleThreaded };

// Probes by asking for the multithreaded model. RPC_E_CHANGED_MODE means the thread is already
// single-threaded, and as that call entered nothing it must not be balanced. S_OK means the probe
// itself made the first entry, S_FALSE that the thread had entered before.
Apartment ThreadApartment() {
  const HRESULT status = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  if (status == RPC_E_CHANGED_MODE) return Apartment::kSingleThreaded;
  REQUIRE(SUCCEEDED(status));
  // S_FALSE counts as an entry just as S_OK does, so both need this leave; without it the probe
  // would change the state it reports.
  CoUninitialize();
  return status == S_FALSE ? Apartment::kMultithreaded : Apartment::kNone;
}

// The stand-in for CoInitializeEx: counts its calls and either enters for real or fails with
// the status it is given, entering nothing.
HRESULT g_initializeFailure = S_OK;
int g_initializeCalls = 0;
DWORD g_initializeModel = 0;

// Has CoInitializeEx's signature, so ComApartment can be given either. A failure set in
// g_initializeFailure is returned before the real call, which leaves the thread with no entry to
// undo.
HRESULT WINAPI StandInInitialize(LPVOID reserved, DWORD model) {
  ++g_initializeCalls;
  g_initializeModel = model;
  if (FAILED(g_initializeFailure)) return g_initializeFailure;
  return CoInitializeEx(reserved, model);
}

// One reference-counted COM object; `released` counts its Release calls.
class CountedUnknown final : public IUnknown {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (iid != IID_IUnknown) {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    // The pointer handed out carries its own reference, which the receiver has to release.
    AddRef();
    *object = static_cast<IUnknown*>(this);
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
  // Deletes nothing when the count reaches 0: the object is a local of the test, which reads both
  // counters after the last Release.
  ULONG STDMETHODCALLTYPE Release() override {
    ++released;
    return --references;
  }

  // Starts with the one reference that the first ComPtr takes over.
  ULONG references = 1;
  int released = 0;
};

// A VARIANT holding a fresh string, as WMI hands one out.
void FillWithString(VARIANT* variant) {
  variant->vt = VT_BSTR;
  variant->bstrVal = SysAllocString(L"3758096384");
  REQUIRE(variant->bstrVal != nullptr);
}

}  // namespace

TEST_CASE("an owner releases what it holds once, when it goes, and an empty one nothing") {
  g_released.clear();
  {
    const Owner empty;
    const Owner holding(5);
    CHECK(empty.empty());
    CHECK(holding.get() == 5);
  }
  // The empty owner went in the same scope; had it released its value, a 0 would stand in this
  // list.
  CHECK(g_released == Released{5});
}

TEST_CASE("a move hands the value over, and the source releases nothing") {
  g_released.clear();
  {
    Owner source(5);
    Owner target(std::move(source));
    CHECK(source.empty());
    CHECK(target.get() == 5);
  }
  CHECK(g_released == Released{5});

  g_released.clear();
  {
    Owner source(5);
    Owner target(7);
    target = std::move(source);
    // The target's own value goes first, at the assignment.
    CHECK(g_released == Released{7});
    CHECK(source.empty());
    CHECK(target.get() == 5);
    // A move onto itself, by way of a second name. An owner that released its target first would
    // lose the 5 here; the list after the scope shows that it is released once, at the end.
    Owner& same = target;
    target = std::move(same);
    CHECK(target.get() == 5);
  }
  CHECK(g_released == (Released{7, 5}));
}

TEST_CASE("receive() releases what was held before the call fills it in") {
  g_released.clear();
  Owner owner(5);
  // The slot is the owner's own storage, already emptied: what is written through it is what get()
  // returns. The second receive() therefore releases the 9 and returns the same address.
  int* slot = owner.receive();
  CHECK(g_released == Released{5});
  CHECK(*slot == CountingTraits::Empty());
  *slot = 9;
  CHECK(owner.get() == 9);
  CHECK(owner.receive() == slot);
  CHECK(g_released == (Released{5, 9}));
}

TEST_CASE("release() gives the value up without releasing it") {
  g_released.clear();
  {
    Owner owner(5);
    // After release() the caller owes the release; here nobody makes it, so the list stays empty.
    CHECK(owner.release() == 5);
    CHECK(owner.empty());
  }
  CHECK(g_released.empty());
}

TEST_CASE("reset() says whether the release went through, and leaves the owner empty") {
  struct Case {
    int held;
    bool result;
    Released released;
  };
  // An empty owner has nothing to release and reports success. With -3 the release is tried and
  // fails, yet the owner is empty afterwards, so the value is not released a second time when the
  // owner goes.
  const Case cases[] = {{0, true, {}}, {5, true, {5}}, {-3, false, {-3}}};
  for (const Case& c : cases) {
    CAPTURE(c.held);
    g_released.clear();
    Owner owner(c.held);
    CHECK(owner.reset() == c.result);
    CHECK(owner.empty());
    CHECK(g_released == c.released);
  }
}

TEST_CASE("a handle's reset() is CloseHandle's result") {
  tvkdma::ScopedHandle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  REQUIRE_FALSE(event.empty());
  // Copied out because reset() empties the owner, and the raw value is needed to ask whether the
  // handle is closed. No handle may be opened in between, since Windows can give the same value
  // out again.
  const HANDLE value = event.get();
  CHECK(event.reset());
  DWORD flags = 0;
  CHECK(GetHandleInformation(value, &flags) == FALSE);
  // A value that names no handle: CloseHandle refuses it.
  tvkdma::ScopedHandle bogus(reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(0x7FFC)));
  CHECK_FALSE(bogus.reset());
}

TEST_CASE("a COM pointer releases its reference once, and receiveVoid() releases the one it held") {
  CountedUnknown object;
  {
    tvkdma::ComPtr<IUnknown> first(&object);
    tvkdma::ComPtr<IUnknown> second(std::move(first));
    CHECK(first.empty());
    CHECK(object.released == 0);
    // receiveVoid() runs before the call's body: it releases the held reference (references 1 to
    // 0, released 1), then QueryInterface adds one (back to 1). The scope's end releases that one,
    // giving released 2 and references 0.
    REQUIRE(object.QueryInterface(IID_IUnknown, second.receiveVoid()) == S_OK);
    CHECK(object.released == 1);
    CHECK(second.get() == &object);
  }
  CHECK(object.released == 2);
  CHECK(object.references == 0);
}

TEST_CASE("the string owners free their strings, and a moved-from owner frees nothing") {
  REQUIRE_MESSAGE(tvkdma_test::WatchTaskMemory(), "OANOCACHE unset, or the spy refused");
  // Taken after the watch has begun, as the baseline for this run. doctest runs the whole test
  // case again for each subcase, so each compares with its own count.
  const std::size_t live = tvkdma_test::LiveTaskMemoryBlocks();

  SUBCASE("a BSTR") {
    {
      const tvkdma::ScopedBstr text = tvkdma::MakeBstr(L"WQL");
      CHECK(SysStringLen(text.get()) == 3);
      CHECK(tvkdma_test::LiveTaskMemoryBlocks() == live + 1);
    }
    CHECK(tvkdma_test::LiveTaskMemoryBlocks() == live);
  }
  SUBCASE("a VARIANT, when it goes") {
    {
      tvkdma::ScopedVariant value;
      FillWithString(value.receive());
      CHECK(tvkdma_test::LiveTaskMemoryBlocks() == live + 1);
    }
    CHECK(tvkdma_test::LiveTaskMemoryBlocks() == live);
  }
  SUBCASE("a VARIANT, when receive() hands it out again") {
    tvkdma::ScopedVariant value;
    FillWithString(value.receive());
    // Clearing the VARIANT frees its string and sets vt to VT_EMPTY, so the caller gets an empty
    // one to fill.
    VARIANT* again = value.receive();
    CHECK(again->vt == VT_EMPTY);
    CHECK(tvkdma_test::LiveTaskMemoryBlocks() == live);
  }
  SUBCASE("a VARIANT moved: the target's string goes at the assignment, the source owes nothing") {
    tvkdma::ScopedVariant target;
    FillWithString(target.receive());
    {
      tvkdma::ScopedVariant source;
      FillWithString(source.receive());
      // Two strings are live before this line (live + 2). The assignment frees the target's and
      // hands over the source's, leaving live + 1, and the source's end must not change that.
      target = std::move(source);
      CHECK(source.value().vt == VT_EMPTY);
      CHECK(tvkdma_test::LiveTaskMemoryBlocks() == live + 1);
    }
    CHECK(tvkdma_test::LiveTaskMemoryBlocks() == live + 1);
    const tvkdma::ScopedVariant moved(std::move(target));
    CHECK(moved.value().vt == VT_BSTR);
    CHECK(target.value().vt == VT_EMPTY);
  }
  // Reached after the subcase's owners are gone, so it also covers the strings they still held at
  // the end of their block.
  CHECK(tvkdma_test::LiveTaskMemoryBlocks() == live);
}

TEST_CASE("the COM apartment is left when the owner goes only if its entry succeeded") {
  // The thread's entry before the owner, what the stand-in does, and the model it is asked for.
  struct Case {
    const char* name;
    Apartment before;
    HRESULT failure;  // S_OK: the stand-in enters for real
    DWORD model;
    HRESULT status;
    bool entered;
  };
  const HRESULT kOutOfMemory = E_OUTOFMEMORY;
  // The middle columns are the row's input, the last two what the owner must report. S_FALSE is a
  // success and has to be left again; RPC_E_CHANGED_MODE and E_OUTOFMEMORY are failures and must
  // not be.
  const Case cases[] = {
      {"first entry", Apartment::kNone, S_OK, COINIT_MULTITHREADED, S_OK, true},
      {"the thread's second entry, owed its own leave", Apartment::kMultithreaded, S_OK, COINIT_MULTITHREADED,
       S_FALSE, true},
      {"into the other model", Apartment::kSingleThreaded, S_OK, COINIT_MULTITHREADED, RPC_E_CHANGED_MODE, false},
      {"an entry that failed", Apartment::kMultithreaded, kOutOfMemory, COINIT_MULTITHREADED, kOutOfMemory, false},
      {"an entry that failed, on a thread outside COM", Apartment::kNone, kOutOfMemory, COINIT_APARTMENTTHREADED,
       kOutOfMemory, false},
  };
  for (const Case& c : cases) {
    CAPTURE(c.name);
    // Each row needs a thread outside COM. This also catches an owner that left too seldom in the
    // row before: its surplus entry would outlast that row's own CoUninitialize.
    REQUIRE(ThreadApartment() == Apartment::kNone);
    if (c.before == Apartment::kMultithreaded) REQUIRE(CoInitializeEx(nullptr, COINIT_MULTITHREADED) == S_OK);
    if (c.before == Apartment::kSingleThreaded) REQUIRE(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED) == S_OK);
    g_initializeFailure = c.failure;
    g_initializeCalls = 0;
    {
      const tvkdma::ComApartment apartment(StandInInitialize, c.model);
      CHECK(g_initializeCalls == 1);
      CHECK(g_initializeModel == c.model);
      CHECK(apartment.status() == c.status);
      CHECK(apartment.entered() == c.entered);
    }
    // What the thread had before, no more and no less.
    CHECK(ThreadApartment() == c.before);
    // Undoes the row's own entry made before the owner. Had the owner left once too often, the
    // check above would already have found the thread outside COM.
    if (c.before != Apartment::kNone) CoUninitialize();
  }
}

TEST_CASE("a moved apartment is left once, by the owner it moved to") {
  REQUIRE(ThreadApartment() == Apartment::kNone);
  g_initializeFailure = S_OK;
  {
    tvkdma::ComApartment target;
    CHECK_FALSE(target.entered());
    {
      tvkdma::ComApartment source(StandInInitialize, COINIT_MULTITHREADED);
      REQUIRE(source.entered());
      target = std::move(source);
      CHECK_FALSE(source.entered());
    }
    CHECK(target.entered());
    // The source is gone by now; if it had left the apartment as well, the thread would be outside
    // COM here.
    CHECK(ThreadApartment() == Apartment::kMultithreaded);
    // Locals go in reverse order, so this one leaves the apartment first and the emptied target
    // then has nothing to leave.
    const tvkdma::ComApartment last(std::move(target));
    CHECK(ThreadApartment() == Apartment::kMultithreaded);
  }
  CHECK(ThreadApartment() == Apartment::kNone);
  {
    // The target's own entry is left at the assignment: two entries, two leaves.
    tvkdma::ComApartment target(StandInInitialize, COINIT_MULTITHREADED);
    tvkdma::ComApartment source(StandInInitialize, COINIT_MULTITHREADED);
    // S_FALSE confirms that the thread now has two entries, so one missing leave would still show
    // after the scope.
    REQUIRE(source.status() == S_FALSE);
    target = std::move(source);
  }
  CHECK(ThreadApartment() == Apartment::kNone);
}

// (Wine's FindClose takes an ended search too, so what the end did cannot be seen here.)
TEST_CASE("a folder search moves, and holds nothing as INVALID_HANDLE_VALUE") {
  tvkdma::ScopedFindHandle empty;
  CHECK(empty.empty());
  // FindFirstFileW reports failure with INVALID_HANDLE_VALUE, not null, so the empty value has to
  // be that one.
  CHECK(empty.get() == INVALID_HANDLE_VALUE);
  CHECK(empty.reset());
  WIN32_FIND_DATAW entry;
  const HANDLE found = FindFirstFileW(L"C:\\windows\\*", &entry);
  REQUIRE(found != INVALID_HANDLE_VALUE);
  tvkdma::ScopedFindHandle search(found);
  tvkdma::ScopedFindHandle moved(std::move(search));
  CHECK(search.empty());
  CHECK(moved.get() == found);
  CHECK(moved.reset());
  CHECK(moved.empty());
}

TEST_CASE("a file handle holds nothing as INVALID_HANDLE_VALUE, so a failed open goes in as it comes") {
  tvkdma::ScopedFileHandle empty;
  CHECK(empty.empty());
  CHECK(empty.get() == INVALID_HANDLE_VALUE);
  CHECK(empty.reset());
  const tvkdma::ScopedFileHandle missing(CreateFileW(L"C:\\no such folder\\x.log", GENERIC_READ, 0, nullptr,
                                                     OPEN_EXISTING, 0, nullptr));
  CHECK(missing.empty());
  tvkdma::ScopedFileHandle opened(CreateFileW(L"C:\\windows\\win.ini", GENERIC_READ, FILE_SHARE_READ, nullptr,
                                              OPEN_EXISTING, 0, nullptr));
  REQUIRE_FALSE(opened.empty());
  const HANDLE value = opened.get();
  tvkdma::ScopedFileHandle moved(std::move(opened));
  CHECK(opened.empty());
  CHECK(moved.get() == value);
  CHECK(moved.reset());
  DWORD flags = 0;
  CHECK(GetHandleInformation(value, &flags) == FALSE);
}

// XP's VariantInit sets only vt, where Wine's zeroes the whole VARIANT.
void WINAPI InitializeAsXp(VARIANTARG* variant) { variant->vt = VT_EMPTY; }

TEST_CASE("a VARIANT owner starts all zeros, whatever its memory held, also where VariantInit sets only vt") {
  alignas(tvkdma::ScopedVariant) unsigned char memory[sizeof(tvkdma::ScopedVariant)];
  std::memset(memory, 0xCD, sizeof memory);
  auto* variant = new (memory) tvkdma::ScopedVariant(&InitializeAsXp);
  const VARIANT& value = variant->value();
  const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
  std::size_t nonZero = 0;
  for (std::size_t i = 0; i < sizeof(VARIANT); ++i) nonZero += bytes[i] != 0 ? 1 : 0;
  CHECK(value.vt == VT_EMPTY);
  CHECK(nonZero == 0);
  variant->~ScopedVariant();
}

// Sets the mark after it has entered the section, so a mark of 1 proves the entry. The hold is
// left when the function returns.
DWORD WINAPI HoldAndMark(void* argument) {
  auto* held = static_cast<std::pair<tvkdma::CriticalSection*, volatile LONG*>*>(argument);
  const tvkdma::CriticalSectionHold hold(*held->first);
  InterlockedExchange(held->second, 1);
  return 0;
}

TEST_CASE("a critical section is entered again by the thread that holds it, and left when the holds go") {
  tvkdma::CriticalSection section;
  volatile LONG marked = 0;
  std::pair<tvkdma::CriticalSection*, volatile LONG*> argument(&section, &marked);
  HANDLE thread = nullptr;
  {
    const tvkdma::CriticalSectionHold outer(section);
    // A critical section counts the entries of its owning thread, so both holds must be left
    // before another thread gets in. If one were not, the long wait below would time out.
    const tvkdma::CriticalSectionHold inner(section);
    thread = CreateThread(nullptr, 0, HoldAndMark, &argument, 0, nullptr);
    REQUIRE(thread != nullptr);
    // The other thread waits while this one holds the section.
    CHECK(WaitForSingleObject(thread, 200) == WAIT_TIMEOUT);
    CHECK(marked == 0);
  }
  // Takes over the thread's handle to close it at the end of the test, after the waits that use
  // it.
  const tvkdma::ScopedHandle owned(thread);
  CHECK(WaitForSingleObject(owned.get(), 60000) == WAIT_OBJECT_0);
  CHECK(marked == 1);
}

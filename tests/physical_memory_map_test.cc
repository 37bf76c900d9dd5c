/*
 * Checks how raw resource-list bytes become RAM runs, and how those runs decide whether a device
 * range may count as the start of the PCI space. The first table builds each value with
 * ResourceListBytes, damages some of them, and passes the bytes through Parse for comparison with
 * the expected runs. The second table bypasses the parser: MakeRuns fills the set by hand, so that
 * a parsing mistake cannot hide one in CountsAsPciSpaceStart. A malformed list is expected to give
 * no runs at all, the same result as a list that has none.
 */
#include <doctest/doctest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "memory_map/physical_memory_map.h"
#include "resource_list_bytes.h"

namespace tvkdma {
namespace {

using testing::kMemoryLarge40;
using testing::kMemoryLarge48;
using testing::kMemoryLarge64;
using testing::kResourceTypeDeviceSpecific;
using testing::kResourceTypeInterrupt;
using testing::kResourceTypeMemory;
using testing::kResourceTypeMemoryLarge;
using testing::kResourceTypePort;
using testing::ResourceListBytes;

using Runs = std::vector<std::pair<std::uint64_t, std::uint64_t>>;  // start, length

// Turns the fixed-capacity result into a vector, so that only the entries in use are compared and
// not what lies behind the count. An empty vector is passed on with size 0, and its data pointer
// may then be null.
Runs Parse(const std::vector<unsigned char>& bytes) {
  const MemoryRuns runs = ParsePhysicalMemoryMap(bytes.data(), bytes.size());
  // REQUIRE and not CHECK: it ends the test case at once, before the loop could read past the
  // array on a wrong count.
  REQUIRE(runs.count <= kMemoryRunCapacity);
  Runs parsed;
  for (std::size_t i = 0; i < runs.count; ++i) parsed.emplace_back(runs.runs[i].start, runs.runs[i].length);
  return parsed;
}

// Writes start and length in decimal, although the tables are in hexadecimal: the laptop's first
// run appears as "[4096 +647168]". An empty set gets words of its own, since an empty string would
// be easy to miss in a failure message.
std::string Describe(const Runs& runs) {
  std::string text;
  for (const auto& run : runs) text += "[" + std::to_string(run.first) + " +" + std::to_string(run.second) + "]";
  return text.empty() ? "no runs" : text;
}

// The laptop's map: the RAM below 640 KB from 4 KB, and from 1 MB up to 3F670000.
ResourceListBytes Laptop() {
  // The value is 52 bytes long: 4 for the list's count, 16 for the full descriptor's header and 16
  // for each of the two runs. The truncation rows count back from that end, so cutting 3 * 16
  // leaves the count alone, and 2 * 16 + 1 leaves a header one byte short.
  ResourceListBytes list(1);
  list.Full(2).Memory(0x1000, 0x9E000).Memory(0x100000, 0x3F570000);
  return list;
}
// The second number is a length and not an end: 100000 + 3F570000 gives the end 3F670000.
const Runs kLaptopRuns = {{0x1000, 0x9E000}, {0x100000, 0x3F570000}};

// `count` full descriptors of one memory run each, 1 MB apart.
ResourceListBytes ManyFull(std::uint32_t listCount, std::uint32_t present) {
  // The announced count and the number really written are separate, so a row can make them
  // disagree. Starting at i + 1 puts the first run at 1 MB, and with 4 KB each the runs never
  // touch.
  ResourceListBytes list(listCount);
  for (std::uint32_t i = 0; i < present; ++i) list.Full(1).Memory(std::uint64_t{i + 1} << 20, 0x1000);
  return list;
}

// One full descriptor that says `partialCount` and holds `present` memory runs, 1 MB apart.
ResourceListBytes ManyPartial(std::uint32_t partialCount, std::uint32_t present) {
  // Tests the inner count in the way ManyFull tests the outer one, with all runs behind a single
  // header.
  ResourceListBytes list(1);
  list.Full(partialCount);
  for (std::uint32_t i = 0; i < present; ++i) list.Memory(std::uint64_t{i + 1} << 20, 0x1000);
  return list;
}

// The expected result for ManyFull and ManyPartial alike; its starts and lengths have to change
// together with theirs.
Runs RunsOneMegabyteApart(std::uint32_t count) {
  Runs runs;
  for (std::uint32_t i = 0; i < count; ++i) runs.emplace_back(std::uint64_t{i + 1} << 20, 0x1000);
  return runs;
}

// Many malformed rows begin with a good run and still expect nothing, which shows that a fault
// found late discards the runs already read. Otherwise a partly read map would make the remaining
// RAM look free.
TEST_CASE("the memory runs of a resource list, and every way it can be malformed") {
  struct Case {
    std::string name;
    std::vector<unsigned char> bytes;
    Runs expected;
  };
  // The first address that 32 bits cannot hold, so a start cut to 32 bits would turn into 0 and
  // fail the row.
  const std::uint64_t k4Gb = 0x100000000;
  // The lengths of the large-memory rows are chosen to expose a shift done in 32 bits: 01000001
  // shifted by 8 is 100000100, but would be cut to 100. The wrap rows work at the other end:
  // FFFFFFFFFFFFF000 plus 1000 is exactly 2^64 and accepted, one byte more is not.
  const Case cases[] = {
      {"one run", ResourceListBytes(1).Full(1).Memory(0x100000, 0x3F570000).bytes(), {{0x100000, 0x3F570000}}},
      {"the laptop: two runs", Laptop().bytes(), kLaptopRuns},
      {"several full descriptors, their runs in order",
       ResourceListBytes(3)
           .Full(2, 0, 0).Memory(0x1000, 0x9E000).Memory(0x100000, 0x1FF00000)
           .Full(0, 5, 1)
           .Full(1, 1, 2).Memory(k4Gb, 0x40000000)
           .bytes(),
       {{0x1000, 0x9E000}, {0x100000, 0x1FF00000}, {k4Gb, 0x40000000}}},
      {"large memory, 40-bit: the length field shifted by 8",
       ResourceListBytes(1).Full(1).Partial(kResourceTypeMemoryLarge, kMemoryLarge40, k4Gb, 0x01000001).bytes(),
       {{k4Gb, 0x0100000100}}},
      {"large memory, 48-bit: shifted by 16",
       ResourceListBytes(1).Full(1).Partial(kResourceTypeMemoryLarge, kMemoryLarge48, k4Gb, 0x00010001).bytes(),
       {{k4Gb, 0x0100010000}}},
      {"large memory, 64-bit: shifted by 32",
       ResourceListBytes(1).Full(1).Partial(kResourceTypeMemoryLarge, kMemoryLarge64, k4Gb, 3).bytes(),
       {{k4Gb, 3 * k4Gb}}},
      {"large memory with other flags beside its size flag",
       ResourceListBytes(1).Full(1).Partial(kResourceTypeMemoryLarge, kMemoryLarge48 | 0x0001, k4Gb, 1).bytes(),
       {{k4Gb, 0x10000}}},
      {"plain memory with a size flag: the flag means nothing there, the length is as given",
       ResourceListBytes(1).Full(1).Partial(kResourceTypeMemory, kMemoryLarge64, 0x100000, 0x1000).bytes(),
       {{0x100000, 0x1000}}},
      {"large memory without a size flag: malformed",
       ResourceListBytes(1).Full(2).Memory(0x100000, 0x1000).Partial(kResourceTypeMemoryLarge, 0, k4Gb, 1).bytes(),
       {}},
      {"large memory with two size flags: malformed",
       ResourceListBytes(1).Full(2).Memory(0x100000, 0x1000)
           .Partial(kResourceTypeMemoryLarge, kMemoryLarge40 | kMemoryLarge64, k4Gb, 1).bytes(),
       {}},
      {"other types skipped: port, interrupt, type 0, type 0x81",
       ResourceListBytes(1).Full(5)
           .Partial(kResourceTypePort, 0, 0x3F670000, 0x1000)
           .Memory(0x100000, 0x1000)
           .Partial(kResourceTypeInterrupt, 0, 0x3F670000, 0x1000)
           .Partial(0, 0, 0x3F670000, 0x1000)
           .Partial(0x81, 0, 0x3F670000, 0x1000)
           .bytes(),
       {{0x100000, 0x1000}}},
      {"device-specific data at the end of a list is skipped with its descriptor",
       ResourceListBytes(2).Full(2).Memory(0x100000, 0x1000).Partial(kResourceTypeDeviceSpecific, 0, 8, 0)
           .Bytes(8, 0x03)
           .Full(1).Memory(0x200000, 0x1000)
           .bytes(),
       {{0x100000, 0x1000}, {0x200000, 0x1000}}},
      {"a device-specific descriptor that is not the last of its list: malformed",
       ResourceListBytes(1).Full(2).Partial(kResourceTypeDeviceSpecific, 0, 0, 0).Memory(0x100000, 0x1000).bytes(),
       {}},
      {"device-specific data longer than the value: malformed",
       ResourceListBytes(1).Full(2).Memory(0x100000, 0x1000).Partial(kResourceTypeDeviceSpecific, 0, 9, 0)
           .Bytes(8).bytes(),
       {}},
      {"truncated: the last byte missing", Laptop().Cut(1).bytes(), {}},
      {"truncated: the second descriptor missing", Laptop().Cut(16).bytes(), {}},
      {"truncated inside a full descriptor's header", Laptop().Cut(2 * 16 + 1).bytes(), {}},
      {"truncated: only the list's count", Laptop().Cut(3 * 16).bytes(), {}},
      {"truncated inside the list's count", ResourceListBytes(1).Cut(1).bytes(), {}},
      {"no bytes at all", {}, {}},
      {"a partial count that overruns the value",
       ResourceListBytes(1).Full(3).Memory(0x1000, 0x9E000).Memory(0x100000, 0x3F570000).bytes(), {}},
      {"a list count that overruns the value", ManyFull(2, 1).bytes(), {}},
      {"a list count of 2^32 - 1", ManyFull(0xFFFFFFFF, 1).bytes(), {}},
      {"a partial count of 2^32 - 1", ManyPartial(0xFFFFFFFF, 2).bytes(), {}},
      // Counts whose bytes wrap a 32-bit size to exactly the bytes present: 2^27 + 1 lists of
      // 32 bytes, 2^28 + 1 descriptors of 16.
      {"a list count whose bytes wrap a 32-bit size", ManyFull(0x08000001, 1).bytes(), {}},
      {"a partial count whose bytes wrap a 32-bit size", ManyPartial(0x10000001, 1).bytes(), {}},
      {"device-specific data of 2^32 - 1 bytes, which wrap a 32-bit offset",
       ResourceListBytes(1).Full(2).Memory(0x100000, 0x1000).Partial(kResourceTypeDeviceSpecific, 0, 0xFFFFFFFF, 0)
           .Bytes(8).bytes(),
       {}},
      {"256 full descriptors: the most a list may have", ManyFull(256, 256).bytes(), RunsOneMegabyteApart(256)},
      {"257 full descriptors, all present: too many", ManyFull(257, 257).bytes(), {}},
      {"256 partial descriptors: the most a list may have", ManyPartial(256, 256).bytes(),
       RunsOneMegabyteApart(256)},
      {"257 partial descriptors, all present: too many", ManyPartial(257, 257).bytes(), {}},
      {"more runs than the set holds (two lists of 200)",
       [] {
         // Each list stays below the limit of 256 descriptors, so only the total of 400 runs can
         // be the reason for the rejection.
         ResourceListBytes list(2);
         for (int full = 0; full < 2; ++full) {
           list.Full(200);
           // The second list repeats the addresses of the first. Were equal runs merged, 200 would
           // remain and fit, so the empty result also shows that duplicates count.
           for (int i = 0; i < 200; ++i) list.Memory(0x100000 + 0x2000 * static_cast<std::uint64_t>(i), 0x1000);
         }
         return list.bytes();
       }(),
       {}},
      {"a length that wraps past 2^64",
       ResourceListBytes(1).Full(2).Memory(0x100000, 0x1000).Memory(0xFFFFFFFFFFFFF000, 0x1001).bytes(), {}},
      {"a large length that wraps past 2^64",
       ResourceListBytes(1).Full(1).Partial(kResourceTypeMemoryLarge, kMemoryLarge64, 0x8000000000000000, 0x80000001)
           .bytes(),
       {}},
      {"a run that ends exactly at 2^64 does not wrap",
       ResourceListBytes(1).Full(1).Memory(0xFFFFFFFFFFFFF000, 0x1000).bytes(), {{0xFFFFFFFFFFFFF000, 0x1000}}},
      {"zero runs: no full descriptor", ResourceListBytes(0).bytes(), {}},
      {"zero runs: an empty partial list", ResourceListBytes(1).Full(0).bytes(), {}},
      {"the last list without descriptors: the runs before it stand",
       ResourceListBytes(3).Full(1).Memory(0x1000, 0x9E000).Full(1).Memory(0x100000, 0x1000).Full(0).bytes(),
       {{0x1000, 0x9E000}, {0x100000, 0x1000}}},
      {"a run of length 0 is left out",
       ResourceListBytes(1).Full(2).Memory(0x200000, 0).Memory(0x100000, 0x1000).bytes(), {{0x100000, 0x1000}}},
      {"bytes after the last full descriptor: malformed", Laptop().Bytes(1).bytes(), {}},
      {"the layout of 64-bit Windows, 20-byte descriptors: malformed",
       ResourceListBytes(1).Full(2).Memory(0x1000, 0x9E000).Bytes(4).Memory(0x100000, 0x3F570000).Bytes(4).bytes(),
       {}},
  };
  for (const Case& c : cases) {
    CAPTURE(c.name);
    const Runs parsed = Parse(c.bytes);
    // Order matters in this comparison: the runs must come in the order of their descriptors, not
    // sorted or joined.
    CHECK_MESSAGE(parsed == c.expected, Describe(parsed), " instead of ", Describe(c.expected));
  }
}

// Has no check against the capacity of the set, so callers must stay within kMemoryRunCapacity;
// the longest list below has three runs. Filling relies on a new MemoryRuns starting with a count
// of 0.
MemoryRuns MakeRuns(const Runs& runs) {
  MemoryRuns made;
  for (const auto& run : runs) made.runs[made.count++] = MemoryRun{run.first, run.second};
  return made;
}

// A range is judged by two conditions that must both hold, and some rows meet just one: A0000 lies
// outside the runs but too low, 32000000 is high enough but inside RAM.
TEST_CASE("a range counts as the PCI start above 16 MB and outside every RAM run") {
  // RAM from 1 MB to 3F670000, from 50000000 to 60000000, and 1 GB from 4 GB; the last run of
  // its own ends exactly at 2^64.
  const MemoryRuns ram = MakeRuns({{0x100000, 0x3F570000}, {0x50000000, 0x10000000}, {0x100000000, 0x40000000}});
  // The same set that a malformed map leaves behind. Only the 16 MB bound is left then, so the 800
  // MB resource counts although it would lie in the laptop's RAM.
  const MemoryRuns none = MakeRuns({});
  // Start plus length is 2^64, which wraps to 0 in 64 bits. A test of the form "address < start +
  // length" would find nothing inside this run; the distance from the start compared with the
  // length would.
  const MemoryRuns toTheTop = MakeRuns({{0xFFFFFFFF00000000, 0x100000000}});
  struct Case {
    std::string name;
    // A reference to one of the three sets above, which outlive the table, so the rows do not each
    // copy a whole fixed-size set.
    const MemoryRuns& runs;
    std::uint64_t rangeStart;
    bool counts;
  };
  // Runs are half-open: 5FFFFFFF is the last byte of the run from 50000000 and does not count,
  // 60000000 is its end and does. The lower bound is strict, so 1000000 fails and 1000001 passes.
  const Case cases[] = {
      {"inside a run: the laptop's 800 MB resource", ram, 0x32000000, false},
      {"at a run's start", ram, 0x50000000, false},
      {"at a run's last byte", ram, 0x5FFFFFFF, false},
      {"at a run's end", ram, 0x3F670000, true},
      {"at the other run's end", ram, 0x60000000, true},
      {"between runs", ram, 0x40000000, true},
      {"inside the run above 4 GB", ram, 0x120000000, false},
      {"above 4 GB, at that run's end", ram, 0x140000000, true},
      {"above every run", ram, 0xE0000000, true},
      {"no runs: the 800 MB resource counts", none, 0x32000000, true},
      {"no runs: exactly 16 MB does not", none, 0x1000000, false},
      {"no runs: 16 MB and one byte does", none, 0x1000001, true},
      {"no runs: 640 KB does not", none, 0xA0000, false},
      {"no runs: above 4 GB", none, 0x140000000, true},
      {"below 16 MB outside the runs still does not", ram, 0xA0000, false},
      {"a run that ends at 2^64 holds the last address", toTheTop, 0xFFFFFFFFFFFFFFFF, false},
      {"below that run", toTheTop, 0xFFFFFFFEFFFFFFFF, true},
  };
  for (const Case& c : cases) {
    CAPTURE(c.name);
    CHECK(CountsAsPciSpaceStart(c.rangeStart, c.runs) == c.counts);
  }
}

}  // namespace
}  // namespace tvkdma

#include "memory_map/physical_memory_map.h"

namespace tvkdma {
namespace {

// The layout of a resource list on 32-bit Windows, all little-endian, packed to 4 bytes:
//   list:    ULONG count of full descriptors, then the full descriptors one after another
//   full:    ULONG interface type, ULONG bus number, USHORT version, USHORT revision,
//            ULONG count of partial descriptors, then the partial descriptors (16 bytes in all)
//   partial: UCHAR type, UCHAR share disposition, USHORT flags, then 12 bytes that the type
//            gives a meaning: for memory a 64-bit start and a 32-bit length
// A device-specific descriptor, which ends its list, is followed by as many bytes of data as
// its first 32-bit field says.
constexpr std::size_t kListHeaderBytes = 4;
constexpr std::size_t kFullHeaderBytes = 16;
constexpr std::size_t kPartialBytes = 16;

constexpr unsigned char kTypeMemory = 3;
constexpr unsigned char kTypeDeviceSpecific = 5;
constexpr unsigned char kTypeMemoryLarge = 7;

// A large memory descriptor's length field holds the length shifted right by 8, 16 or 32 bits,
// as the one size flag it carries says.
constexpr std::uint16_t kLarge40 = 0x0200;
constexpr std::uint16_t kLarge48 = 0x0400;
constexpr std::uint16_t kLarge64 = 0x0800;

// No map lists more full or partial descriptors than this; a count above it is no count.
constexpr std::uint32_t kMaxDescriptorCount = 256;

constexpr std::uint64_t kSixteenMegabytes = 16777216;

std::uint32_t Load16(const unsigned char* at) {
  return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8;
}

std::uint32_t Load32(const unsigned char* at) {
  return Load16(at) | static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

std::uint64_t Load64(const unsigned char* at) {
  return static_cast<std::uint64_t>(Load32(at)) | static_cast<std::uint64_t>(Load32(at + 4)) << 32;
}

// The length in bytes of a memory descriptor; false for a large one without exactly one size flag.
bool MemoryLength(unsigned char type, std::uint32_t flags, std::uint32_t field, std::uint64_t& length) {
  if (type == kTypeMemory) {
    length = field;
    return true;
  }
  switch (flags & (kLarge40 | kLarge48 | kLarge64)) {
    case kLarge40: length = static_cast<std::uint64_t>(field) << 8; return true;
    case kLarge48: length = static_cast<std::uint64_t>(field) << 16; return true;
    case kLarge64: length = static_cast<std::uint64_t>(field) << 32; return true;
    default: return false;
  }
}

// The map is malformed, and read as no runs at all, when:
// - it is shorter than its counts say: a count, a header, a descriptor or device-specific data
//   that does not lie wholly within the bytes;
// - a count of full descriptors, or of one list's partial descriptors, is above 256;
// - a device-specific descriptor is not the last of its list (what follows it is ambiguous);
// - a large memory descriptor carries none or more than one of the three size flags;
// - a run passes 2^64 (start + length > 2^64);
// - it lists more memory runs than the set holds;
// - bytes follow the last full descriptor: the value is not laid out as read here (64-bit
//   Windows, say, writes descriptors of 20 bytes, whose fields would be read askew).
// Every other descriptor type is skipped, taking its 16 bytes. A run of length 0 holds nothing
// and is left out.
bool ReadMap(const unsigned char* bytes, std::size_t size, MemoryRuns& runs) {
  if (size < kListHeaderBytes) return false;
  const std::uint32_t fullCount = Load32(bytes);
  if (fullCount > kMaxDescriptorCount) return false;
  std::size_t at = kListHeaderBytes;
  for (std::uint32_t full = 0; full < fullCount; ++full) {
    if (size - at < kFullHeaderBytes) return false;
    const std::uint32_t partialCount = Load32(bytes + at + 12);
    if (partialCount > kMaxDescriptorCount) return false;
    at += kFullHeaderBytes;
    for (std::uint32_t partial = 0; partial < partialCount; ++partial) {
      if (size - at < kPartialBytes) return false;
      const unsigned char* descriptor = bytes + at;
      at += kPartialBytes;
      const unsigned char type = descriptor[0];
      if (type == kTypeDeviceSpecific) {
        if (partial + 1 != partialCount) return false;
        const std::uint32_t dataSize = Load32(descriptor + 4);
        if (size - at < dataSize) return false;
        at += dataSize;
        continue;
      }
      if (type != kTypeMemory && type != kTypeMemoryLarge) continue;
      const std::uint64_t start = Load64(descriptor + 4);
      std::uint64_t length = 0;
      if (!MemoryLength(type, Load16(descriptor + 2), Load32(descriptor + 12), length)) return false;
      if (length == 0) continue;
      if (start > ~std::uint64_t{0} - (length - 1)) return false;
      if (runs.count == kMemoryRunCapacity) return false;
      runs.runs[runs.count++] = MemoryRun{start, length};
    }
  }
  return at == size;
}

}  // namespace

MemoryRuns ParsePhysicalMemoryMap(const unsigned char* bytes, std::size_t size) {
  MemoryRuns runs;
  if (!ReadMap(bytes, size, runs)) runs.count = 0;
  return runs;
}

bool LiesInMemoryRun(std::uint64_t address, const MemoryRuns& runs) {
  for (std::size_t i = 0; i < runs.count; ++i) {
    const MemoryRun& run = runs.runs[i];
    // Subtracting first: a run that ends exactly at 2^64 has no end that 64 bits can hold.
    if (address >= run.start && address - run.start < run.length) return true;
  }
  return false;
}

bool CountsAsPciSpaceStart(std::uint64_t rangeStart, const MemoryRuns& ramRuns) {
  return rangeStart > kSixteenMegabytes && !LiesInMemoryRun(rangeStart, ramRuns);
}

}  // namespace tvkdma

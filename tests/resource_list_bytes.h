// Builds the bytes of a resource list as 32-bit Windows stores it in the registry, piece by
// piece and with every count as given, so that a test can also make one that lies.
#ifndef TVKDMA_TESTS_RESOURCE_LIST_BYTES_H_
#define TVKDMA_TESTS_RESOURCE_LIST_BYTES_H_

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tvkdma::testing {

inline constexpr unsigned char kResourceTypePort = 1;
inline constexpr unsigned char kResourceTypeInterrupt = 2;
inline constexpr unsigned char kResourceTypeMemory = 3;
inline constexpr unsigned char kResourceTypeDeviceSpecific = 5;
inline constexpr unsigned char kResourceTypeMemoryLarge = 7;
inline constexpr std::uint16_t kMemoryLarge40 = 0x0200;
inline constexpr std::uint16_t kMemoryLarge48 = 0x0400;
inline constexpr std::uint16_t kMemoryLarge64 = 0x0800;

class ResourceListBytes {
 public:
  // The list's header: its count of full descriptors.
  explicit ResourceListBytes(std::uint32_t fullCount) { Put(fullCount, 4); }

  // A full descriptor's header (interface type, bus number, version 1, revision 1) with its
  // count of partial descriptors.
  ResourceListBytes& Full(std::uint32_t partialCount, std::uint32_t interfaceType = 0, std::uint32_t bus = 0) {
    Put(interfaceType, 4);
    Put(bus, 4);
    Put(1, 2);
    Put(1, 2);
    Put(partialCount, 4);
    return *this;
  }

  // A partial descriptor of 16 bytes: type, share disposition 1, flags, then a 64-bit field and
  // a 32-bit one (for memory: the start and the length).
  ResourceListBytes& Partial(unsigned char type, std::uint16_t flags, std::uint64_t start, std::uint32_t length) {
    Put(type, 1);
    Put(1, 1);
    Put(flags, 2);
    Put(start, 8);
    Put(length, 4);
    return *this;
  }

  ResourceListBytes& Memory(std::uint64_t start, std::uint32_t length) {
    return Partial(kResourceTypeMemory, 0, start, length);
  }

  // Raw bytes: device-specific data, or whatever a test needs.
  ResourceListBytes& Bytes(std::size_t count, unsigned char value = 0) {
    bytes_.insert(bytes_.end(), count, value);
    return *this;
  }

  // The last `count` bytes dropped.
  ResourceListBytes& Cut(std::size_t count) {
    bytes_.resize(bytes_.size() - count);
    return *this;
  }

  const std::vector<unsigned char>& bytes() const { return bytes_; }

 private:
  void Put(std::uint64_t value, int byteCount) {
    for (int i = 0; i < byteCount; ++i) bytes_.push_back(static_cast<unsigned char>(value >> (8 * i)));
  }

  std::vector<unsigned char> bytes_;
};

}  // namespace tvkdma::testing

#endif  // TVKDMA_TESTS_RESOURCE_LIST_BYTES_H_

// A whole run with fuzzed arguments and input: it must never crash, hang or read out of bounds.
// The data is split at the first 0xFF byte: before it, NUL-separated arguments; after it,
// standard input. The layout comes from the data too, so every finding, offer and reason for
// withholding one is reached.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "checker/checker_run.h"
#include "string_text_io.h"

namespace {

std::uint64_t TakeUint64(const std::uint8_t*& data, std::size_t& size) {
  std::uint64_t value = 0;
  const std::size_t count = size < 8 ? size : 8;
  std::memcpy(&value, data, count);
  data += count;
  size -= count;
  return value;
}

// The layout from the data; the tool is never given a RAM end that is unknown, above 4 GB, or
// without room for the area.
class FuzzedPlatform final : public tvkdma::PlatformOperations {
 public:
  explicit FuzzedPlatform(const tvkdma::MemoryLayout& layout) : layout_(layout) {}

  tvkdma::ProbeResult<std::uint32_t> QueryOsMajorVersion() override { return layout_.osMajorVersion; }
  tvkdma::PciSpaceResult QueryPciSpaceStart() override { return layout_.pciSpaceStart; }
  tvkdma::ProbeResult<std::uint32_t> ReadDriverParameter(tvkdma::DriverParameter parameter) override {
    return parameter == tvkdma::DriverParameter::AreaStart ? layout_.dmaAreaStart : layout_.dmaAreaSize;
  }
  tvkdma::ProbeResult<std::uint64_t> QueryInstalledMemory() override { return layout_.installedMemory; }
  bool LaunchReconfiguration(std::uint32_t dmaSizeMb, std::uint32_t ramSizeMb) override {
    if (ramSizeMb == 0 || ramSizeMb > 4096 || layout_.dmaAreaSize.value >= std::uint64_t{ramSizeMb} << 20) {
      __builtin_trap();
    }
    return ((dmaSizeMb ^ ramSizeMb) & 1) == 0;
  }

 private:
  const tvkdma::MemoryLayout& layout_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The version's word also says which of the five values were not read, and whether the PCI
  // probe found no range: every value of each stays reachable as a value read.
  const std::uint64_t version = TakeUint64(data, size);
  const std::uint64_t pci = TakeUint64(data, size);
  const std::uint64_t areaStart = TakeUint64(data, size) & 0xFFFFFFFF;
  const std::uint64_t areaSize = TakeUint64(data, size) & 0xFFFFFFFF;
  const std::uint64_t installed = TakeUint64(data, size);
  tvkdma::MemoryLayout layout;
  if ((version & 8) == 0) layout.osMajorVersion = tvkdma::ReadValue(static_cast<std::uint32_t>(version & 7));
  if ((version & 64) == 0) {
    layout.pciSpaceStart.read = true;
    if ((version & 128) == 0) layout.pciSpaceStart.value = pci;
  }
  if ((version & 16) == 0) layout.dmaAreaStart = tvkdma::ReadValue(static_cast<std::uint32_t>(areaStart));
  if ((version & 32) == 0) layout.dmaAreaSize = tvkdma::ReadValue(static_cast<std::uint32_t>(areaSize));
  if ((version & 256) == 0) layout.installedMemory = tvkdma::ReadValue(installed);

  const char* text = reinterpret_cast<const char*>(data);
  const std::string rest(text, size);
  const std::size_t split = rest.find('\xFF');
  const std::string argumentBytes = rest.substr(0, split);
  const std::string input = split == std::string::npos ? std::string() : rest.substr(split + 1);

  std::vector<std::string> arguments;
  std::size_t start = 0;
  while (start < argumentBytes.size()) {
    std::size_t end = argumentBytes.find('\0', start);
    if (end == std::string::npos) end = argumentBytes.size();
    arguments.push_back(argumentBytes.substr(start, end - start));
    start = end + 1;
  }
  // Each byte a UTF-16 unit of its own, so that every unit below 256 is reached.
  std::vector<std::wstring> wide;
  for (const std::string& argument : arguments) wide.emplace_back(argument.begin(), argument.end());
  std::vector<const wchar_t*> argumentPointers;
  for (const std::wstring& argument : wide) argumentPointers.push_back(argument.c_str());

  FuzzedPlatform platform(layout);
  tvkdma::testing::StringInput in(input);
  tvkdma::testing::StringOutput out;
  if (tvkdma::RunChecker({argumentPointers.data(), argumentPointers.size()}, in, out, platform) != 0) {
    __builtin_trap();
  }
  return 0;
}

// A platform whose answers a test sets, and which records what the checker asked of it.
#ifndef TVKDMA_TESTS_FAKE_PLATFORM_H_
#define TVKDMA_TESTS_FAKE_PLATFORM_H_

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "checker/memory_layout.h"
#include "checker/platform_operations.h"
#include "checker/probe_result.h"
#include "checker/text_io.h"

namespace tvkdma::testing {

struct FakeSystem {
  MemoryLayout layout;
  bool pciQueryFails = false;        // writes a failure line and reads nothing, as the WMI probe does
  bool memoryQueryFails = false;
  bool launchSucceeds = true;

  std::vector<std::string> calls;    // in the order made
  std::vector<std::uint32_t> launchArguments;  // dmaSizeMb, ramSizeMb of each launch
};

// The probes' failure lines go to `out`, the run's own output, as on Windows.
class FakePlatform final : public PlatformOperations {
 public:
  FakePlatform(FakeSystem& system, TextOutput& out) : system_(system), out_(out) {}

  // Called at each launch, before it is recorded; for tests that look at the run from there.
  std::function<void()> atLaunch;

  ProbeResult<std::uint32_t> QueryOsMajorVersion() override {
    system_.calls.push_back("QueryOsMajorVersion");
    return system_.layout.osMajorVersion;
  }
  PciSpaceResult QueryPciSpaceStart() override {
    system_.calls.push_back("QueryPciSpaceStart");
    if (!system_.pciQueryFails) return system_.layout.pciSpaceStart;
    Write(out_, "Could not connect. Error code = 0x80070005\n");
    return {};
  }
  ProbeResult<std::uint32_t> ReadDriverParameter(DriverParameter parameter) override {
    const bool start = parameter == DriverParameter::AreaStart;
    system_.calls.push_back(start ? "ReadDriverParameter AreaStart" : "ReadDriverParameter AreaSize");
    return start ? system_.layout.dmaAreaStart : system_.layout.dmaAreaSize;
  }
  ProbeResult<std::uint64_t> QueryInstalledMemory() override {
    system_.calls.push_back("QueryInstalledMemory");
    if (!system_.memoryQueryFails) return system_.layout.installedMemory;
    Write(out_, "Query for processes failed. Error code = 0x80041017\n");
    return {};
  }
  bool LaunchReconfiguration(std::uint32_t dmaSizeMb, std::uint32_t ramSizeMb) override {
    if (atLaunch) atLaunch();
    system_.calls.push_back("LaunchReconfiguration");
    system_.launchArguments.push_back(dmaSizeMb);
    system_.launchArguments.push_back(ramSizeMb);
    return system_.launchSucceeds;
  }

 private:
  FakeSystem& system_;
  TextOutput& out_;
};

inline constexpr std::uint64_t MB(std::uint64_t megabytes) { return megabytes << 20; }

// A probe's answer as a case writes it: a number that was read, or one of the states below. A
// number converts by itself, so that a case reads as the layout it describes.
struct Answer {
  enum class State { Number, NotRead, NoPciSpace };
  constexpr Answer(std::uint64_t read) : number(read) {}  // NOLINT(google-explicit-constructor)
  constexpr explicit Answer(State given) : state(given) {}
  State state = State::Number;
  std::uint64_t number = 0;
};
inline constexpr Answer kNotRead{Answer::State::NotRead};
inline constexpr Answer kNoPciSpace{Answer::State::NoPciSpace};  // read, and no range above 16 MB

inline ProbeResult<std::uint64_t> Probed(Answer answer) {
  return answer.state == Answer::State::Number ? ReadValue(answer.number) : ProbeResult<std::uint64_t>{};
}

// The version and the driver's values: 32 bits.
inline ProbeResult<std::uint32_t> Probed32(Answer answer) {
  const ProbeResult<std::uint64_t> wide = Probed(answer);
  return {static_cast<std::uint32_t>(wide.value), wide.read};
}

inline PciSpaceResult ProbedPci(Answer answer) {
  switch (answer.state) {
    case Answer::State::Number:
      return ReadValue<std::optional<std::uint64_t>>(answer.number);
    case Answer::State::NoPciSpace:
      return ReadValue<std::optional<std::uint64_t>>(std::nullopt);
    case Answer::State::NotRead:
      break;
  }
  return {};
}

// The five facts as the probes gave them.
inline MemoryLayout Layout(Answer os, Answer installed, Answer start, Answer size, Answer pci) {
  MemoryLayout layout;
  layout.osMajorVersion = Probed32(os);
  layout.installedMemory = Probed(installed);
  layout.dmaAreaStart = Probed32(start);
  layout.dmaAreaSize = Probed32(size);
  layout.pciSpaceStart = ProbedPci(pci);
  return layout;
}

// The overlap example: 4096 MB installed, the PCI space at D0000000 (3328 MB), the driver's
// 64 MB area at CE000000, on XP.
inline MemoryLayout OverlapLayout() { return Layout(5, MB(4096), 0xCE000000, MB(64), 0xD0000000); }

}  // namespace tvkdma::testing

#endif  // TVKDMA_TESTS_FAKE_PLATFORM_H_

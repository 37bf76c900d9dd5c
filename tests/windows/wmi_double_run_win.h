// Runs one WMI probe against the locator double with a fixture given as text, and gathers what
// came of it: the value, the probe's output, the double's trace and problems, and whether COM
// was left entered on this thread.
#ifndef TVKDMA_TESTS_WINDOWS_WMI_DOUBLE_RUN_WIN_H_
#define TVKDMA_TESTS_WINDOWS_WMI_DOUBLE_RUN_WIN_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "checker/memory_layout.h"
#include "checker/text_io.h"
#include "probes/wmi_connection_win.h"

namespace wmi_test {

// Either probe's result in one form: the memory probe's value is always there when it was read;
// the PCI probe's is empty when no range qualified.
using ProbeValue = tvkdma::PciSpaceResult;
using Probe = ProbeValue (*)(tvkdma::TextOutput&);
using ProbeWithStartup = ProbeValue (*)(tvkdma::TextOutput&, const tvkdma::ComStartup&);

ProbeValue PciProbe(tvkdma::TextOutput& out);
ProbeValue MemoryProbe(tvkdma::TextOutput& out);
ProbeValue PciProbeWithStartup(tvkdma::TextOutput& out, const tvkdma::ComStartup& startup);
ProbeValue MemoryProbeWithStartup(tvkdma::TextOutput& out, const tvkdma::ComStartup& startup);

// What a case expects of a PCI probe that found no range.
inline const std::optional<std::uint64_t> kNoRange = std::nullopt;

struct ProbeRun {
  bool read = false;
  std::optional<std::uint64_t> value;
  std::string output;
  std::string unflushed;  // what of the output the probe left unflushed
  std::vector<std::string> trace;
  std::string problems;
  bool comLeftEntered = false;
};

// Writes the fixture, starts a fresh trace and problem report and a fresh connection count.
void PrepareDouble(const std::string& fixtureText);
// The double's trace and problems since PrepareDouble.
std::vector<std::string> TraceLines();
std::string Problems();
// True while this thread is still in the multithreaded apartment.
bool ComEntered();

// PrepareDouble, then the probe with a string as its output.
ProbeRun RunAgainstDouble(Probe probe, const std::string& fixtureText);

}  // namespace wmi_test

#endif  // TVKDMA_TESTS_WINDOWS_WMI_DOUBLE_RUN_WIN_H_

// The Windows entry point: the real probes and launcher behind the checker's run.
#include <cstddef>
#include <cstdio>

#include "checker/checker_run.h"
#include "checker/stdio_text_io.h"
#include "checker/utf8_arguments.h"
#include "probes/driver_parameters.h"
#include "probes/wmi_probes.h"
#include "reconfigure/reconfiguration_launcher.h"

namespace {

class WindowsPlatform final : public tvkdma::PlatformOperations {
 public:
  // The WMI probes write their failure lines to the run's own output.
  explicit WindowsPlatform(tvkdma::TextOutput& out) : out_(out) {}

  std::uint32_t QueryOsMajorVersion() override { return tvkdma::QueryOsMajorVersion(); }
  std::uint64_t QueryPciSpaceStart() override { return tvkdma::QueryPciSpaceStart(out_); }
  std::uint64_t ReadDriverParameter(const wchar_t* valueName) override {
    return tvkdma::ReadDriverParameter(valueName);
  }
  std::uint64_t QueryInstalledMemory() override { return tvkdma::QueryInstalledMemory(out_); }
  bool LaunchReconfiguration(std::uint32_t dmaSizeMb, std::uint32_t ramSizeMb) override {
    return tvkdma::LaunchReconfiguration(dmaSizeMb, ramSizeMb);
  }

 private:
  tvkdma::TextOutput& out_;
};

}  // namespace

// The wide entry point: its arguments are the command line as typed, in UTF-16.
int wmain(int argc, wchar_t** argv) {
  // Fully buffered: the run flushes before every read, before the tool starts and at its end,
  // and a failure line of a probe is flushed at once. Unbuffered, a console or the NUL device
  // would make a system call for every small write. The buffer is the program's own, so that
  // nothing on the run's way allocates.
  static char outputBuffer[4096];
  std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
  tvkdma::StdioOutput out(stdout);
  tvkdma::StdioInput in(stdin);
  WindowsPlatform platform(out);
  // The options are compared with the arguments as typed, in UTF-8, kept in storage of the
  // program's own (in .bss: it takes no room in the file).
  static char argumentBytes[tvkdma::kUtf8ArgumentBytes];
  static const char* argumentPointers[tvkdma::kUtf8ArgumentCount];
  const std::size_t count = static_cast<std::size_t>(argc > 0 ? argc - 1 : 0);
  const tvkdma::Arguments arguments = tvkdma::ToUtf8Arguments(
      argv + 1, count, argumentBytes, sizeof argumentBytes, argumentPointers, tvkdma::kUtf8ArgumentCount);
  // Nothing on the run's way allocates or throws (it is built without exceptions): its text goes
  // straight to the C streams.
  return tvkdma::RunChecker(arguments, in, out, platform);
}

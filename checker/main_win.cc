// The Windows entry point: the real probes and launcher behind the checker's run.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "checker/checker_run.h"
#include "probes/driver_parameters.h"
#include "probes/wmi_probes.h"
#include "reconfigure/reconfiguration_launcher.h"

int main(int argc, char** argv) {
  // Fully buffered: the run flushes before every read, before the tool starts and at its end,
  // and a failure line of a probe is flushed at once. Unbuffered, a console or the NUL device
  // would make a system call for every small write.
  std::setvbuf(stdout, nullptr, _IOFBF, 4096);
  try {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    tvkdma::PlatformOperations platform;
    platform.QueryOsMajorVersion = tvkdma::QueryOsMajorVersion;
    platform.QueryPciSpaceStart = [] { return tvkdma::QueryPciSpaceStart(std::cout); };
    platform.ReadDriverParameter = tvkdma::ReadDriverParameter;
    platform.QueryInstalledMemory = [] { return tvkdma::QueryInstalledMemory(std::cout); };
    platform.LaunchReconfiguration = tvkdma::LaunchReconfiguration;
    return tvkdma::RunChecker(arguments, std::cin, std::cout, platform);
  } catch (...) {
    // Out of memory is the only thing that can throw here; the exit code stays 0.
    return 0;
  }
}

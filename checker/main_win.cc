// The Windows entry point: the real probes and launcher behind the checker's run.
#include <iostream>
#include <string>
#include <vector>

#include "checker/checker_run.h"
#include "probes/driver_parameters.h"
#include "probes/wmi_probes.h"
#include "reconfigure/reconfiguration_launcher.h"

int main(int argc, char** argv) {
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

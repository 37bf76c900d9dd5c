#include "checker/run_options.h"

#include <cwchar>

namespace tvkdma {
namespace {

struct OptionEntry {
  const wchar_t* name;
  bool RunOptions::*flag;
};

constexpr OptionEntry kOptions[] = {
    {L"" TVKDMA_OPTION_AUTO_UPDATE, &RunOptions::autoUpdate},
    {L"" TVKDMA_OPTION_AUTO_UPDATE_ONLY_IF_OVERLAP, &RunOptions::autoUpdateOnlyIfOverlap},
};

}  // namespace

bool SetRunOption(const wchar_t* argument, RunOptions& options) {
  for (const OptionEntry& option : kOptions) {
    if (std::wcscmp(argument, option.name) == 0) {
      options.*option.flag = true;
      return true;
    }
  }
  return false;
}

}  // namespace tvkdma

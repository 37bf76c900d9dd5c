// The checker's two options: the flags they set and their names as typed, written once for
// both programs' command lines and their usage texts.
#ifndef TVKDMA_CHECKER_RUN_OPTIONS_H_
#define TVKDMA_CHECKER_RUN_OPTIONS_H_

// The names as narrow literals, so that the usage texts are put together from them when the
// program is compiled; L"" in front of one makes the wide string an argument is compared with.
#define TVKDMA_OPTION_AUTO_UPDATE "-AutoUpdate"
#define TVKDMA_OPTION_AUTO_UPDATE_ONLY_IF_OVERLAP "-AutoUpdateOnlyIfOverlap"

namespace tvkdma {

struct RunOptions {
  bool autoUpdate = false;
  bool autoUpdateOnlyIfOverlap = false;
};

// Sets the flag of the option that `argument` is, compared as typed: whole strings,
// case-sensitive. False when it is neither option.
bool SetRunOption(const wchar_t* argument, RunOptions& options);

}  // namespace tvkdma

#endif  // TVKDMA_CHECKER_RUN_OPTIONS_H_

// The checker's Windows entry point: the real probes and launcher behind the checker's run.
#include <cstdio>

#include "checker/checker_run.h"
#include "checker/stdio_text_io.h"
#include "programs/run_limits.h"
#include "programs/windows_platform_win.h"

// The wide entry point: its arguments are the command line as typed, in UTF-16.
int wmain(int argc, wchar_t** argv) {
  // Fully buffered: the run flushes before every read, before the tool starts and at its end,
  // and a failure line of a probe is flushed at once. Unbuffered, a console or the NUL device
  // would make a system call for every small write. The buffer is the program's own, so that
  // the C runtime allocates none for it.
  static char outputBuffer[4096];
  std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
  tvkdma::StdioOutput out(stdout);
  tvkdma::StdioInput in(stdin);
  tvkdma::WindowsPlatform platform(out, tvkdma::kReleaseLimits.toolMs);
  // Nothing on the run's way throws (it is built without exceptions); its text goes straight to
  // the C streams.
  return tvkdma::RunChecker(tvkdma::ArgumentsAfterProgramName(argc, argv), in, out, platform);
}

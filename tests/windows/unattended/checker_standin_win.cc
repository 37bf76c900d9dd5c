// Stands in for TvkDmaMemoryChecker.exe in the tests of the script for installers, to end as a
// broken checker would. Controlled by its environment:
//   CHECKER_STANDIN_OUTPUT     Windows path of a file that it prints, as the checker prints: LF
//                              becomes CR LF (default: it prints nothing).
//   CHECKER_STANDIN_EXIT_CODE  its exit code, unsigned decimal (default 0), e.g. 3221225477 for
//                              the code of an access violation.
// A file that cannot be read is complained about on standard error, which the script logs, so
// that the test sees it.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main() {
  if (const char* path = std::getenv("CHECKER_STANDIN_OUTPUT")) {
    if (std::FILE* text = std::fopen(path, "rb")) {
      char buffer[4096];
      std::size_t length;
      while ((length = std::fread(buffer, 1, sizeof buffer, text)) > 0) std::fwrite(buffer, 1, length, stdout);
      std::fclose(text);
    } else {
      std::fprintf(stderr, "checker_standin: cannot read %s\n", path);
    }
  }
  std::fflush(stdout);
  const char* code = std::getenv("CHECKER_STANDIN_EXIT_CODE");
  ExitProcess(static_cast<UINT>(std::strtoul(code != nullptr ? code : "0", nullptr, 10)));
}

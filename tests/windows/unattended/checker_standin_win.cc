// Stands in for TvkDmaMemoryChecker.exe in the tests of the script for installers, to end as a
// broken checker would. Controlled by its environment:
//   CHECKER_STANDIN_OUTPUT     Windows path of a file that it prints, as the checker prints: LF
//                              becomes CR LF (default: it prints nothing).
//   CHECKER_STANDIN_EXIT_CODE  its exit code, unsigned decimal (default 0), e.g. 3221225477 for
//                              the code of an access violation.
//   CHECKER_STANDIN_CALLS      Windows path of a file that counts its runs (a byte each), and
//   CHECKER_STANDIN_EXIT_CODES the exit codes of its first runs, one after another, separated
//                              by blanks ("0 0 2"); later runs end with CHECKER_STANDIN_EXIT_CODE.
//                              As find.exe, it then fails at a given call.
// A file that cannot be read is complained about on standard error (which the script drops:
// the log then lacks the report, and the test sees that).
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
  const char* calls_path = std::getenv("CHECKER_STANDIN_CALLS");
  const char* codes = std::getenv("CHECKER_STANDIN_EXIT_CODES");
  if (calls_path != nullptr && codes != nullptr) {
    long calls = 0;
    if (std::FILE* calls_file = std::fopen(calls_path, "rb")) {
      while (std::fgetc(calls_file) != EOF) ++calls;
      std::fclose(calls_file);
    }
    if (std::FILE* calls_file = std::fopen(calls_path, "ab")) {
      std::fputc('.', calls_file);
      std::fclose(calls_file);
    }
    const char* rest = codes;
    for (long call = 0;; ++call) {
      char* end = nullptr;
      const unsigned long value = std::strtoul(rest, &end, 10);
      if (end == rest) break;
      if (call == calls) ExitProcess(static_cast<UINT>(value));
      rest = end;
    }
  }
  ExitProcess(static_cast<UINT>(std::strtoul(code != nullptr ? code : "0", nullptr, 10)));
}

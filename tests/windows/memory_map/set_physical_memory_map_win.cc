// A test fixture program: puts the physical memory map that a description file gives into this
// Wine prefix's registry, as Windows keeps it (see physical_memory_map_key_win.h). Run it under
// the wineserver that the checker will run under, kept up (wineserver -p) in between.
//
//   set_physical_memory_map FILE
//
// FILE: one directive a line; blank lines and everything after a # are ignored. Counts and
// types in decimal, flags, addresses and lengths in hexadecimal; every count is written as
// given, so a description can also make a list that lies.
//   type N                         the value's registry type (default 8, REG_RESOURCE_LIST)
//   list COUNT                     the list's count of full descriptors; first, once
//   full COUNT                     a full descriptor (internal bus 0) with its count of partial ones
//   memory START LENGTH            a memory descriptor (type 3) with a 32-bit length
//   partial TYPE FLAGS START FIELD any partial descriptor: a 64-bit and a 32-bit field
//   bytes COUNT VALUE              COUNT bytes of VALUE (device-specific data, or junk)
// Exits with 0 once the value is stored and read back the same; otherwise with 1 and a line on
// standard error.
#include <windows.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "physical_memory_map_key_win.h"
#include "resource_list_bytes.h"

namespace {

using tvkdma::testing::ResourceListBytes;

int Fail(const std::string& message) {
  std::fprintf(stderr, "set_physical_memory_map: %s\n", message.c_str());
  return 1;
}

// The words of a line, up to a #. (Plain C parsing: the clang build's C++ streams are not
// to be relied on with the mingw runtime.)
std::vector<std::string> Words(const char* line) {
  std::vector<std::string> words;
  std::string word;
  for (const char* at = line;; ++at) {
    const char c = *at;
    if (c == '\0' || c == '#' || c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      if (!word.empty()) words.push_back(word);
      word.clear();
      if (c == '\0' || c == '#') return words;
    } else {
      word.push_back(c);
    }
  }
}

bool Number(const std::string& word, int base, std::uint64_t& value) {
  char* end = nullptr;
  errno = 0;
  value = std::strtoull(word.c_str(), &end, base);
  return !word.empty() && *end == '\0' && errno == 0;
}

// One directive into `list` (made by the first "list"); false when the line is not one.
bool Apply(const char* line, std::unique_ptr<ResourceListBytes>& list, DWORD& type) {
  const std::vector<std::string> words = Words(line);
  if (words.empty()) return true;
  const std::string& directive = words[0];
  // Each directive's operands: 'd' decimal, 'x' hexadecimal.
  const char* operands = directive == "type" || directive == "list" || directive == "full" ? "d"
                         : directive == "memory"                                          ? "xx"
                         : directive == "partial"                                         ? "dxxx"
                         : directive == "bytes"                                           ? "dx"
                                                                                          : nullptr;
  if (operands == nullptr || words.size() != 1 + std::string(operands).size()) return false;
  std::uint64_t v[4] = {0, 0, 0, 0};
  for (std::size_t i = 0; operands[i] != '\0'; ++i) {
    if (!Number(words[i + 1], operands[i] == 'd' ? 10 : 16, v[i])) return false;
  }
  if (directive == "type") {
    type = static_cast<DWORD>(v[0]);
    return true;
  }
  if (directive == "list") {
    if (list != nullptr) return false;
    list = std::make_unique<ResourceListBytes>(static_cast<std::uint32_t>(v[0]));
    return true;
  }
  if (list == nullptr) return false;
  if (directive == "full") {
    list->Full(static_cast<std::uint32_t>(v[0]));
  } else if (directive == "memory") {
    list->Memory(v[0], static_cast<std::uint32_t>(v[1]));
  } else if (directive == "partial") {
    list->Partial(static_cast<unsigned char>(v[0]), static_cast<std::uint16_t>(v[1]), v[2],
                  static_cast<std::uint32_t>(v[3]));
  } else {
    list->Bytes(static_cast<std::size_t>(v[0]), static_cast<unsigned char>(v[1]));
  }
  return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return Fail("usage: set_physical_memory_map FILE");
  FILE* file = _wfopen(argv[1], L"r");
  if (file == nullptr) return Fail("cannot open the description file");
  std::unique_ptr<ResourceListBytes> list;
  DWORD type = REG_RESOURCE_LIST;
  char buffer[512];
  int lineNumber = 0;
  bool ok = true;
  while (ok && std::fgets(buffer, sizeof buffer, file) != nullptr) {
    ++lineNumber;
    ok = Apply(buffer, list, type);
  }
  std::fclose(file);
  if (!ok) return Fail("line " + std::to_string(lineNumber) + " is no directive");
  if (list == nullptr) return Fail("no list directive");
  const LONG status = memory_map_test::SetPhysicalMemoryMap(type, list->bytes());
  if (status != ERROR_SUCCESS) return Fail("the map could not be stored: status " + std::to_string(status));
  return 0;
}

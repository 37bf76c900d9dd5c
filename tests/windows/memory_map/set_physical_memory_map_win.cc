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

#include <cstdint>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "physical_memory_map_key_win.h"
#include "resource_list_bytes.h"

namespace {

using tvkdma::testing::ResourceListBytes;

int Fail(const std::string& message) {
  std::fprintf(stderr, "set_physical_memory_map: %s\n", message.c_str());
  return 1;
}

bool Hex(std::istringstream& words, std::uint64_t& value) { return static_cast<bool>(words >> std::hex >> value); }
bool Decimal(std::istringstream& words, std::uint64_t& value) {
  return static_cast<bool>(words >> std::dec >> value);
}

// One directive into `list` (made by the first "list"); false when the line is not one.
bool Apply(const std::string& line, std::unique_ptr<ResourceListBytes>& list, DWORD& type) {
  std::istringstream words(line.substr(0, line.find('#')));
  std::string directive;
  if (!(words >> directive)) return true;
  std::uint64_t a = 0, b = 0, c = 0, d = 0;
  bool ok = false;
  if (directive == "type") {
    ok = Decimal(words, a);
    type = static_cast<DWORD>(a);
  } else if (directive == "list") {
    ok = list == nullptr && Decimal(words, a);
    if (ok) list = std::make_unique<ResourceListBytes>(static_cast<std::uint32_t>(a));
  } else if (list == nullptr) {
    ok = false;
  } else if (directive == "full") {
    ok = Decimal(words, a);
    if (ok) list->Full(static_cast<std::uint32_t>(a));
  } else if (directive == "memory") {
    ok = Hex(words, a) && Hex(words, b);
    if (ok) list->Memory(a, static_cast<std::uint32_t>(b));
  } else if (directive == "partial") {
    ok = Decimal(words, a) && Hex(words, b) && Hex(words, c) && Hex(words, d);
    if (ok) {
      list->Partial(static_cast<unsigned char>(a), static_cast<std::uint16_t>(b), c, static_cast<std::uint32_t>(d));
    }
  } else if (directive == "bytes") {
    ok = Decimal(words, a) && Hex(words, b);
    if (ok) list->Bytes(static_cast<std::size_t>(a), static_cast<unsigned char>(b));
  }
  std::string rest;
  return ok && !(words >> rest);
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

// The registry and version probes against the real registry of a Wine prefix. Each run is
// given the prefix's fixture by name (TVKDMA_REGISTRY_CASE) and the major version that the
// prefix is set to (TVKDMA_EXPECTED_OS_MAJOR).
#define DOCTEST_CONFIG_IMPLEMENT_WITH_MAIN
#include <doctest/doctest.h>
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "checker/memory_layout.h"
#include "probes/driver_parameters.h"
#include "probes/os_version.h"
#include "owners/scoped_hkey_win.h"

namespace {

constexpr wchar_t kParametersKey[] = L"SYSTEM\\CurrentControlSet\\Services\\TvkDma0\\Parameters";

// What the fixture put into the registry for one value, as the registry stores it.
struct StoredValue {
  bool present;
  DWORD type;
  std::vector<BYTE> bytes;
};

struct RegistryCase {
  const char* name;  // also the fixture's file name
  bool keyPresent;
  StoredValue start;
  StoredValue size;
  std::uint64_t expectedStart;
  std::uint64_t expectedSize;
};

const StoredValue kAbsent = {false, REG_NONE, {}};

const RegistryCase kCases[] = {
    {"key_absent", false, kAbsent, kAbsent, 0, 0},
    {"values_absent", true, kAbsent, kAbsent, 0, 0},
    // All 32 bits set widen to 4294967295, never to 2^64 - 1.
    {"dword_all_ones", true, {true, REG_DWORD, {0xFF, 0xFF, 0xFF, 0xFF}}, {true, REG_DWORD, {0, 0, 0, 4}},
     4294967295u, 0x04000000},
    // The string "7" with its terminator is 4 bytes: 0x37 0 0 0. The type is never looked at.
    {"string_seven", true, {true, REG_SZ, {0x37, 0, 0, 0}}, {true, REG_DWORD, {1, 0, 0, 0}}, 55, 1},
    // Fewer than 4 bytes fill the low-order end only.
    {"binary_two_bytes", true, {true, REG_BINARY, {0x34, 0x12}}, {true, REG_BINARY, {0xFF, 0xFF}}, 0x1234, 0xFFFF},
    // Too long for the buffer: the query reports that, and Wine leaves the zeroed buffer as it was.
    {"longer_than_four_bytes", true, {true, REG_BINARY, {1, 2, 3, 4, 5}},
     {true, REG_QWORD, {0, 0, 0, 4, 0, 0, 0, 0}}, 0, 0},
    // A big-endian type still reads little-endian.
    {"big_endian_type", true, {true, REG_DWORD_BIG_ENDIAN, {0, 0, 0, 1}}, {true, REG_DWORD, {0x10, 0, 0, 0}},
     0x01000000, 0x10},
    {"start_only", true, {true, REG_DWORD, {0, 0, 0, 0xCE}}, kAbsent, 0xCE000000u, 0},
};

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

const RegistryCase* FindCase(const std::string& name) {
  for (const RegistryCase& registryCase : kCases) {
    if (name == registryCase.name) return &registryCase;
  }
  return nullptr;
}

bool ParametersKeyPresent() {
  tvkdma::ScopedHkey key;
  return RegOpenKeyExW(HKEY_LOCAL_MACHINE, kParametersKey, 0, KEY_READ, key.receive()) == ERROR_SUCCESS;
}

// Reads the value whole, with its type, so that a fixture that did not import as meant is
// caught here and not taken for a fault of the probe.
StoredValue ReadStoredValue(const wchar_t* valueName) {
  tvkdma::ScopedHkey key;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kParametersKey, 0, KEY_READ, key.receive()) != ERROR_SUCCESS) {
    return kAbsent;
  }
  BYTE data[64] = {};
  DWORD type = REG_NONE;
  DWORD size = sizeof data;
  if (RegQueryValueExW(key.get(), valueName, nullptr, &type, data, &size) != ERROR_SUCCESS) return kAbsent;
  return {true, type, std::vector<BYTE>(data, data + size)};
}

std::string HexBytes(const std::vector<BYTE>& bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (BYTE b : bytes) {
    text += kDigits[b >> 4];
    text += kDigits[b & 0xF];
    text += ' ';
  }
  return text;
}

void CheckStored(const wchar_t* valueName, const StoredValue& expected) {
  const StoredValue actual = ReadStoredValue(valueName);
  CHECK(actual.present == expected.present);
  CHECK(actual.type == expected.type);
  CHECK(HexBytes(actual.bytes) == HexBytes(expected.bytes));
}

}  // namespace

TEST_CASE("the driver's parameters read from the prefix's registry") {
  const std::string caseName = EnvironmentValue("TVKDMA_REGISTRY_CASE");
  INFO("registry case: ", caseName);
  const RegistryCase* registryCase = FindCase(caseName);
  REQUIRE(registryCase != nullptr);

  SUBCASE("the fixture is in place") {
    CHECK(ParametersKeyPresent() == registryCase->keyPresent);
    {
      INFO("HighMemoryAreaReservedStart");
      CheckStored(tvkdma::kAreaStartValueName, registryCase->start);
    }
    {
      INFO("HighMemoryAreaReservedSize");
      CheckStored(tvkdma::kAreaSizeValueName, registryCase->size);
    }
  }
  SUBCASE("each value reads as 32 bits, zero-extended") {
    CHECK(tvkdma::ReadDriverParameter(tvkdma::kAreaStartValueName) == registryCase->expectedStart);
    CHECK(tvkdma::ReadDriverParameter(tvkdma::kAreaSizeValueName) == registryCase->expectedSize);
  }
}

TEST_CASE("the system's major version") {
  const std::string expected = EnvironmentValue("TVKDMA_EXPECTED_OS_MAJOR");
  REQUIRE_FALSE(expected.empty());
  CHECK(tvkdma::QueryOsMajorVersion() == std::strtoul(expected.c_str(), nullptr, 10));
}

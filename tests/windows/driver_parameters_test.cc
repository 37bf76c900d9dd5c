// The registry and version probes against the real registry of a Wine prefix. A registry run
// is told what its fixture wrote and what the probe must read from it (see
// fixtures/registry/RegistryFixtures.cmake); a version run, the major version that the prefix
// is set to report.
#define DOCTEST_CONFIG_IMPLEMENT_WITH_MAIN
#include <doctest/doctest.h>
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "owners/scoped_hkey_win.h"
#include "probes/driver_parameters.h"
#include "probes/os_version.h"

namespace {

constexpr wchar_t kParametersKey[] = L"SYSTEM\\CurrentControlSet\\Services\\TvkDma0\\Parameters";

// One value as the registry stores it.
struct StoredValue {
  bool present;
  DWORD type;
  std::vector<BYTE> bytes;
};

const StoredValue kAbsent = {false, REG_NONE, {}};

bool EnvironmentSet(const char* name) { return std::getenv(name) != nullptr; }

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

std::uint64_t EnvironmentNumber(const char* name) {
  const std::string text = EnvironmentValue(name);
  REQUIRE_MESSAGE(!text.empty(), name, " is not set");
  return std::strtoull(text.c_str(), nullptr, 0);
}

// "aa,bb,..." as bytes.
std::vector<BYTE> HexList(const std::string& text) {
  std::vector<BYTE> bytes;
  for (std::size_t at = 0; at < text.size(); at += 3) {
    bytes.push_back(static_cast<BYTE>(std::strtoul(text.substr(at, 2).c_str(), nullptr, 16)));
  }
  return bytes;
}

// A value's data as a .reg file of version 5 writes it, as the registry stores it after the
// import: dword:<8 hex digits>, hex:<bytes>, hex(<type>):<bytes> or an ASCII "string", whose
// UTF-16 form with its terminator is stored.
StoredValue FromRegData(const std::string& data) {
  if (data.compare(0, 6, "dword:") == 0) {
    const unsigned long value = std::strtoul(data.c_str() + 6, nullptr, 16);
    return {true, REG_DWORD,
            {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8), static_cast<BYTE>(value >> 16),
             static_cast<BYTE>(value >> 24)}};
  }
  if (data.compare(0, 4, "hex:") == 0) return {true, REG_BINARY, HexList(data.substr(4))};
  if (data.compare(0, 4, "hex(") == 0) {
    const std::size_t colon = data.find("):");
    REQUIRE(colon != std::string::npos);
    const DWORD type = static_cast<DWORD>(std::strtoul(data.substr(4, colon - 4).c_str(), nullptr, 16));
    return {true, type, HexList(data.substr(colon + 2))};
  }
  REQUIRE_MESSAGE(data.size() >= 2, "data neither dword, hex nor a string: ", data);
  REQUIRE(data.front() == '"');
  REQUIRE(data.back() == '"');
  std::vector<BYTE> bytes;
  for (std::size_t at = 1; at + 1 < data.size(); ++at) {
    bytes.push_back(static_cast<BYTE>(data[at]));
    bytes.push_back(0);
  }
  bytes.push_back(0);
  bytes.push_back(0);
  return {true, REG_SZ, bytes};
}

// What the fixture wrote for the value whose variable is `name`.
StoredValue Written(const char* name) {
  return EnvironmentSet(name) ? FromRegData(EnvironmentValue(name)) : kAbsent;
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

// What the probe gives against the fixture's "Read as" line: a number, or "not read" with the
// value left 0.
void CheckRead(const wchar_t* valueName, const char* expectedVariable) {
  INFO(expectedVariable);
  const tvkdma::ProbeResult<std::uint32_t> result = tvkdma::ReadDriverParameter(valueName);
  if (EnvironmentValue(expectedVariable) == "not read") {
    CHECK_FALSE(result.read);
    CHECK(result.value == 0);
  } else {
    CHECK(result.read);
    CHECK(result.value == EnvironmentNumber(expectedVariable));
  }
}

}  // namespace

TEST_SUITE("registry") {
  TEST_CASE("the driver's parameters read from the prefix's registry") {
    SUBCASE("the fixture is in place") {
      CHECK(ParametersKeyPresent() == (EnvironmentValue("TVKDMA_KEY_PRESENT") == "1"));
      {
        INFO("HighMemoryAreaReservedStart");
        CheckStored(tvkdma::kAreaStartValueName, Written("TVKDMA_STORED_START"));
      }
      {
        INFO("HighMemoryAreaReservedSize");
        CheckStored(tvkdma::kAreaSizeValueName, Written("TVKDMA_STORED_SIZE"));
      }
    }
    SUBCASE("each value reads as 32 bits, zero-extended, or is not read") {
      CheckRead(tvkdma::kAreaStartValueName, "TVKDMA_EXPECTED_START");
      CheckRead(tvkdma::kAreaSizeValueName, "TVKDMA_EXPECTED_SIZE");
    }
  }
}

TEST_SUITE("os_version") {
  TEST_CASE("the system's major version") {
    const tvkdma::ProbeResult<std::uint32_t> version = tvkdma::QueryOsMajorVersion();
    CHECK(version.read);
    CHECK(version.value == EnvironmentNumber("TVKDMA_EXPECTED_OS_MAJOR"));
  }
}

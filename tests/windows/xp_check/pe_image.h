// The parts of a 32-bit PE image that decide whether it loads on Windows XP (the versions and
// subsystem in its optional header and the functions it imports) and whether it is a release
// build (time stamp, symbol table, section names). Portable C++, built for the host that runs
// the checks.
#ifndef TVKDMA_TESTS_XP_CHECK_PE_IMAGE_H_
#define TVKDMA_TESTS_XP_CHECK_PE_IMAGE_H_

#include <cstdint>
#include <string>
#include <vector>

namespace xpcheck {

struct ImportedFunction {
  std::string name;         // empty when imported by ordinal
  std::uint16_t ordinal = 0;  // only when imported by ordinal
};

struct ImportedDll {
  std::string name;
  bool delayLoaded = false;
  std::vector<ImportedFunction> functions;
};

struct PeImage {
  std::uint16_t machine = 0;
  std::uint32_t timeDateStamp = 0;
  std::uint32_t pointerToSymbolTable = 0;
  std::uint32_t numberOfSymbols = 0;
  std::vector<std::string> sectionNames;  // as in the section table: "/4" for a long name
  std::uint16_t majorOsVersion = 0;
  std::uint16_t minorOsVersion = 0;
  std::uint16_t majorSubsystemVersion = 0;
  std::uint16_t minorSubsystemVersion = 0;
  std::uint16_t subsystem = 0;
  std::uint16_t dllCharacteristics = 0;
  std::uint32_t baseRelocationSize = 0;  // bytes of the base relocation table; 0 without one
  std::vector<ImportedDll> imports;
};

constexpr std::uint16_t kMachineI386 = 0x14C;
constexpr std::uint16_t kSubsystemConsole = 3;
// The image may be loaded at any address, and its data is not executable.
constexpr std::uint16_t kDllCharacteristicsDynamicBase = 0x40;
constexpr std::uint16_t kDllCharacteristicsNxCompat = 0x100;

// Parses the file's bytes. On a malformed or unsupported image gives false and says why.
bool ParsePeImage(const std::vector<std::uint8_t>& bytes, PeImage& image, std::string& error);

}  // namespace xpcheck

#endif  // TVKDMA_TESTS_XP_CHECK_PE_IMAGE_H_

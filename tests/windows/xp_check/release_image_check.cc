// Checks that a 32-bit Windows executable is a release image: its PE time stamp is the given
// one, it has no COFF symbol table and no debug sections, and it keeps what later Windows
// relies on for address space layout randomisation and data execution prevention: the
// DYNAMIC_BASE and NX_COMPAT flags, and the base relocations that let it load elsewhere. A section name of the form "/N"
// points into the symbol table's string table, which only unstripped images carry; the linker
// gives such long names to the .debug_* sections.
//
//   release_image_check IMAGE TIME_STAMP
//
// Prints each problem found and exits with 1, or prints a summary and exits with 0; 2 when the
// image cannot be read.
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "pe_image.h"

namespace {

bool IsDebugSection(const std::string& name) { return name.rfind(".debug", 0) == 0 || name.rfind('/', 0) == 0; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: release_image_check IMAGE TIME_STAMP\n";
    return 2;
  }
  const std::string imagePath = argv[1];
  const std::string expectedStamp = argv[2];
  std::ifstream in(imagePath, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  xpcheck::PeImage image;
  std::string error;
  if (!in || !xpcheck::ParsePeImage(bytes, image, error)) {
    std::cerr << "release_image_check: " << imagePath << ": " << (in ? error : "cannot read") << "\n";
    return 2;
  }

  std::vector<std::string> problems;
  if (std::to_string(image.timeDateStamp) != expectedStamp) {
    problems.push_back("time stamp " + std::to_string(image.timeDateStamp) + ", expected " + expectedStamp);
  }
  if (image.pointerToSymbolTable != 0 || image.numberOfSymbols != 0) {
    problems.push_back("symbol table of " + std::to_string(image.numberOfSymbols) + " symbols at offset " +
                       std::to_string(image.pointerToSymbolTable));
  }
  for (const std::string& name : image.sectionNames) {
    if (IsDebugSection(name)) problems.push_back("debug section " + name);
  }
  if ((image.dllCharacteristics & xpcheck::kDllCharacteristicsDynamicBase) == 0) {
    problems.push_back("no DYNAMIC_BASE flag");
  }
  if ((image.dllCharacteristics & xpcheck::kDllCharacteristicsNxCompat) == 0) {
    problems.push_back("no NX_COMPAT flag");
  }
  if (image.baseRelocationSize == 0) problems.push_back("no base relocations");

  if (!problems.empty()) {
    std::cout << imagePath << ": not a release image:\n";
    for (const std::string& problem : problems) std::cout << "  " << problem << "\n";
    return 1;
  }
  std::cout << imagePath << ": time stamp " << image.timeDateStamp << ", no symbol table, DYNAMIC_BASE, NX_COMPAT, "
            << image.baseRelocationSize << " bytes of base relocations, sections:";
  for (const std::string& name : image.sectionNames) std::cout << " " << name;
  std::cout << "\n";
  return 0;
}

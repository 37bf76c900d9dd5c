// Checks that a 32-bit Windows executable can load on Windows XP SP2: OS and subsystem
// versions at most 5.1, the console subsystem, and every imported function on the list of
// what its DLL exports on XP. Only DLLs that have a list may be imported.
//
//   xp_check IMAGE DLL=LIST...
//
// A list has one function name a line; blank lines and lines starting with # are skipped.
// Prints each problem found and exits with 1, or prints a summary and exits with 0; 2 when
// the image or a list cannot be read.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "pe_image.h"

namespace {

// Major version in the high 16 bits, minor in the low ones, as AtMostXp packs them.
constexpr std::uint32_t kXpVersion = 0x00050001;  // 5.1

// Used for the keys of the allowlists and for the lookup, so the case of a DLL name does not
// matter. The lambda takes unsigned char because tolower is undefined for negative values other
// than EOF.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string Trimmed(const std::string& line) {
  // The carriage return is included so that lists with CRLF line ends give the same names on a
  // host that does not translate them.
  const std::size_t first = line.find_first_not_of(" \t\r");
  if (first == std::string::npos) return std::string();
  const std::size_t last = line.find_last_not_of(" \t\r");
  return line.substr(first, last - first + 1);
}

// Adds to `names` without clearing it. An empty list is no error: the DLL is then allowed, but
// none of its functions are.
bool ReadAllowlist(const std::string& path, std::set<std::string>& names) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    const std::string name = Trimmed(line);
    // Tested after trimming, so an indented # starts a comment too.
    if (!name.empty() && name[0] != '#') names.insert(name);
  }
  return true;
}

bool ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

std::string Version(std::uint16_t major, std::uint16_t minor) {
  return std::to_string(major) + "." + std::to_string(minor);
}

bool AtMostXp(std::uint16_t major, std::uint16_t minor) {
  // Packed into one number, the major version decides first: 4.10 is 0x0004000A and passes, 5.2 is
  // 0x00050002 and does not.
  return (static_cast<std::uint32_t>(major) << 16 | minor) <= kXpVersion;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: xp_check IMAGE DLL=LIST...\n";
    return 2;
  }
  const std::string imagePath = argv[1];
  std::map<std::string, std::set<std::string>> allowlists;  // by lower-case DLL name
  for (int i = 2; i < argc; ++i) {
    const std::string argument = argv[i];
    // Splits at the first equals sign, so the path of a list may contain others.
    const std::size_t equals = argument.find('=');
    if (equals == std::string::npos || equals == 0) {
      std::cerr << "xp_check: expected DLL=LIST, got " << argument << "\n";
      return 2;
    }
    // The subscript creates the set on first use; a DLL given twice gets the names of both lists.
    if (!ReadAllowlist(argument.substr(equals + 1), allowlists[Lower(argument.substr(0, equals))])) {
      std::cerr << "xp_check: cannot read " << argument.substr(equals + 1) << "\n";
      return 2;
    }
  }

  std::vector<std::uint8_t> bytes;
  if (!ReadFile(imagePath, bytes)) {
    std::cerr << "xp_check: cannot read " << imagePath << "\n";
    return 2;
  }
  xpcheck::PeImage image;
  std::string error;
  if (!xpcheck::ParsePeImage(bytes, image, error)) {
    std::cerr << "xp_check: " << imagePath << ": " << error << "\n";
    return 2;
  }

  // Problems are collected rather than ending the run at the first, so one run reports them all.
  std::vector<std::string> problems;
  if (image.machine != xpcheck::kMachineI386) problems.push_back("machine is not i386");
  if (!AtMostXp(image.majorOsVersion, image.minorOsVersion)) {
    problems.push_back("OS version " + Version(image.majorOsVersion, image.minorOsVersion) + " is above 5.1");
  }
  if (!AtMostXp(image.majorSubsystemVersion, image.minorSubsystemVersion)) {
    problems.push_back("subsystem version " + Version(image.majorSubsystemVersion, image.minorSubsystemVersion) +
                       " is above 5.1");
  }
  if (image.subsystem != xpcheck::kSubsystemConsole) {
    problems.push_back("subsystem " + std::to_string(image.subsystem) + " is not the console (3)");
  }
  std::size_t functionCount = 0;
  for (const xpcheck::ImportedDll& dll : image.imports) {
    const auto allowlist = allowlists.find(Lower(dll.name));
    if (allowlist == allowlists.end()) {
      problems.push_back("imports from " + dll.name + ", which is not an allowed DLL");
      // The functions of such a DLL are neither checked nor counted; the problem just recorded
      // keeps the summary with its count from being printed.
      continue;
    }
    // Delay-loading is a problem in itself, even from an allowed DLL, and its functions are still
    // checked below.
    if (dll.delayLoaded) problems.push_back("delay-loads " + dll.name);
    for (const xpcheck::ImportedFunction& function : dll.functions) {
      ++functionCount;
      // An ordinal has no name to look up in the list, so it is reported whatever it refers to.
      // Names are compared exactly, since exported names, unlike DLL names, depend on case.
      if (function.name.empty()) {
        problems.push_back("imports " + dll.name + " ordinal " + std::to_string(function.ordinal) +
                           " by ordinal, which cannot be checked");
      } else if (allowlist->second.count(function.name) == 0) {
        problems.push_back("imports " + dll.name + "!" + function.name + ", which is not on the XP list");
      }
    }
  }

  if (!problems.empty()) {
    std::cout << imagePath << ": not loadable on Windows XP SP2:\n";
    for (const std::string& problem : problems) std::cout << "  " << problem << "\n";
    return 1;
  }
  // Reached only without problems, which is what lets the text claim that all functions are on the
  // lists. The DLL count is the number of import descriptors, so a DLL with two of them counts
  // twice.
  std::cout << imagePath << ": OS version " << Version(image.majorOsVersion, image.minorOsVersion)
            << ", subsystem version " << Version(image.majorSubsystemVersion, image.minorSubsystemVersion)
            << ", console; " << functionCount << " functions from " << image.imports.size()
            << " DLLs, all on the XP lists\n";
  for (const xpcheck::ImportedDll& dll : image.imports) {
    std::cout << "  " << dll.name << ": " << dll.functions.size() << "\n";
  }
  return 0;
}

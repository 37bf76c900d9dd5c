/*
 * Turns the bytes of a PE32 file into a PeImage, going from the MZ header through the COFF and
 * optional headers to the section table, and from there to the imports. One Reader does the
 * reading and remembers a failed read, so several fields can be read before the flag is tested
 * once. ImageFile borrows that Reader and needs the finished section list, because import data is
 * linked by relative virtual addresses while the bytes are found by file offset. That is why the
 * headers are checked before the import directories are walked.
 */
#include "pe_image.h"

#include <cstddef>
#include <utility>

namespace xpcheck {
namespace {

constexpr std::uint16_t kOptionalHeaderPe32 = 0x10B;
constexpr std::size_t kImportDirectory = 1;
constexpr std::size_t kBaseRelocationDirectory = 5;
constexpr std::size_t kDelayImportDirectory = 13;
constexpr std::uint32_t kImportByOrdinal = 0x80000000u;
// A name table longer than this is taken for a corrupt image rather than walked for ever.
constexpr std::size_t kMaxEntries = 65536;

// ParsePeImage fills this by position, so the order of the fields matters. It differs from the
// section header in the file, where the virtual size (offset 8) comes before the virtual address
// (offset 12).
struct Section {
  std::uint32_t virtualAddress;
  std::uint32_t virtualSize;
  std::uint32_t rawSize;
  std::uint32_t rawOffset;
};

// Reads little-endian fields; any read past the end sets `failed` and gives 0.
class Reader {
 public:
  explicit Reader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

  std::uint32_t U16(std::size_t offset) { return Read(offset, 2); }
  std::uint32_t U32(std::size_t offset) { return Read(offset, 4); }

  // A NUL-terminated string starting at `offset`.
  std::string String(std::size_t offset) {
    std::string text;
    for (std::size_t i = offset; i < bytes_.size(); ++i) {
      if (bytes_[i] == 0) return text;
      text.push_back(static_cast<char>(bytes_[i]));
    }
    // Reached when no NUL follows, or when `offset` is already past the end. The partial text is
    // dropped, so callers see an empty string and the flag.
    failed = true;
    return std::string();
  }

  // A name of at most `width` bytes, NUL-padded when shorter.
  std::string Name(std::size_t offset, std::size_t width) {
    std::string text;
    for (std::size_t i = 0; i < width; ++i) {
      // A read past the end gives 0 and so ends the name like padding does; `failed` is what tells
      // the two apart.
      const std::uint32_t c = Read(offset + i, 1);
      if (c == 0) break;
      text.push_back(static_cast<char>(c));
    }
    return text;
  }

  // Nothing clears this, so a test after a call also reports a failure from an earlier read.
  bool failed = false;

 private:
  std::uint32_t Read(std::size_t offset, std::size_t width) {
    // Compares by subtraction, since `offset + width` could wrap round; the first test keeps the
    // subtraction from going below zero.
    if (offset > bytes_.size() || bytes_.size() - offset < width) {
      failed = true;
      return 0;
    }
    std::uint32_t value = 0;
    // Starts at the last byte, the most significant one: bytes 4D 5A give 0x5A, then 0x5A << 8 |
    // 0x4D = 0x5A4D.
    for (std::size_t i = width; i > 0; --i) value = value << 8 | bytes_[offset + i - 1];
    return value;
  }

  // Only a reference, so the vector must outlive the reader.
  const std::vector<std::uint8_t>& bytes_;
};

class ImageFile {
 public:
  ImageFile(Reader& reader, std::vector<Section> sections) : reader_(reader), sections_(std::move(sections)) {}

  // The file offset of a relative virtual address; false when no section holds it.
  bool Offset(std::uint32_t rva, std::size_t& offset) const {
    for (const Section& section : sections_) {
      // Either size can be the larger: raw data is padded to the file alignment, and uninitialised
      // data takes memory but no file space.
      const std::uint32_t extent = section.virtualSize > section.rawSize ? section.virtualSize : section.rawSize;
      if (rva >= section.virtualAddress && rva - section.virtualAddress < extent) {
        // With a section at 0x1000, virtual size 0x500 and 0x200 raw bytes at file offset 0x400,
        // address 0x1100 gives offset 0x500. Address 0x1300 is in the section too, but 0x300 is
        // beyond the raw bytes, so it has no offset.
        const std::uint32_t within = rva - section.virtualAddress;
        if (within >= section.rawSize) return false;  // uninitialised data: nothing in the file
        offset = static_cast<std::size_t>(section.rawOffset) + within;
        return true;
      }
    }
    return false;
  }

  // The names (or ordinals) of one DLL's import name table, which ends with a zero entry.
  bool ReadNameTable(std::uint32_t tableRva, std::vector<ImportedFunction>& functions, std::string& error) {
    std::size_t table = 0;
    if (!Offset(tableRva, table)) return Fail(error, "import name table outside the file");
    for (std::size_t i = 0; i < kMaxEntries; ++i) {
      const std::uint32_t entry = reader_.U32(table + 4 * i);
      // Must come before the test for zero: a read past the end also gives 0 and would pass for
      // the end of the table.
      if (reader_.failed) return Fail(error, "import name table runs past the end of the file");
      if (entry == 0) return true;
      ImportedFunction function;
      if ((entry & kImportByOrdinal) != 0) {
        // The top bit marks an ordinal held in the low 16 bits: 0x80000011 is ordinal 17.
        function.ordinal = static_cast<std::uint16_t>(entry & 0xFFFF);
      } else {
        std::size_t hintName = 0;
        if (!Offset(entry, hintName)) return Fail(error, "imported name outside the file");
        function.name = reader_.String(hintName + 2);  // after the two-byte hint
        // An empty name is refused because ImportedFunction uses it to mean an import by ordinal.
        if (reader_.failed || function.name.empty()) return Fail(error, "unreadable imported name");
      }
      functions.push_back(function);
    }
    return Fail(error, "import name table without an end");
  }

  bool ReadDllName(std::uint32_t nameRva, std::string& name, std::string& error) {
    std::size_t offset = 0;
    if (!Offset(nameRva, offset)) return Fail(error, "DLL name outside the file");
    name = reader_.String(offset);
    if (reader_.failed || name.empty()) return Fail(error, "unreadable DLL name");
    return true;
  }

  // Descriptors of `size` bytes each from `rva` on, up to an all-zero one. `nameField` and
  // `tableFields` are offsets within a descriptor; the first non-zero table field is used.
  bool ReadDescriptors(std::uint32_t rva, std::size_t size, std::size_t nameField,
                       std::vector<std::size_t> tableFields, bool delayLoaded, std::vector<ImportedDll>& dlls,
                       std::string& error) {
    std::size_t start = 0;
    if (!Offset(rva, start)) return Fail(error, "import directory outside the file");
    for (std::size_t i = 0; i < kMaxEntries; ++i) {
      const std::size_t descriptor = start + size * i;
      bool allZero = true;
      for (std::size_t field = 0; field < size; field += 4) allZero = allZero && reader_.U32(descriptor + field) == 0;
      // Fields past the end read as 0, so a table that is cut off could look like its all-zero
      // end; hence this test comes first.
      if (reader_.failed) return Fail(error, "import directory runs past the end of the file");
      if (allZero) return true;

      ImportedDll dll;
      dll.delayLoaded = delayLoaded;
      if (!ReadDllName(reader_.U32(descriptor + nameField), dll.name, error)) return false;
      std::uint32_t table = 0;
      for (std::size_t field : tableFields) {
        // Tables are tried in the order given. A DLL with no table at all is still listed, with no
        // functions.
        if (table == 0) table = reader_.U32(descriptor + field);
      }
      if (table != 0 && !ReadNameTable(table, dll.functions, error)) return false;
      dlls.push_back(dll);
    }
    return Fail(error, "import directory without an end");
  }

 private:
  static bool Fail(std::string& error, const char* why) {
    error = why;
    return false;
  }

  Reader& reader_;
  std::vector<Section> sections_;
};

}  // namespace

// After a failure `image` may be partly filled, so its contents count only when this gives true.
bool ParsePeImage(const std::vector<std::uint8_t>& bytes, PeImage& image, std::string& error) {
  Reader reader(bytes);
  if (reader.U16(0) != 0x5A4D) {
    error = "no MZ header";
    return false;
  }
  // In a file too short to hold this field the offset becomes 0, and the signature test then
  // fails.
  const std::size_t pe = reader.U32(0x3C);
  if (reader.U32(pe) != 0x00004550) {
    error = "no PE signature";
    return false;
  }
  const std::size_t coff = pe + 4;
  image.machine = static_cast<std::uint16_t>(reader.U16(coff));
  image.timeDateStamp = reader.U32(coff + 4);
  image.pointerToSymbolTable = reader.U32(coff + 8);
  image.numberOfSymbols = reader.U32(coff + 12);
  const std::size_t sectionCount = reader.U16(coff + 2);
  const std::size_t optionalSize = reader.U16(coff + 16);
  const std::size_t optional = coff + 20;
  if (reader.U16(optional) != kOptionalHeaderPe32) {
    error = "not a 32-bit (PE32) image";
    return false;
  }
  image.majorOsVersion = static_cast<std::uint16_t>(reader.U16(optional + 40));
  image.minorOsVersion = static_cast<std::uint16_t>(reader.U16(optional + 42));
  image.majorSubsystemVersion = static_cast<std::uint16_t>(reader.U16(optional + 48));
  image.minorSubsystemVersion = static_cast<std::uint16_t>(reader.U16(optional + 50));
  image.subsystem = static_cast<std::uint16_t>(reader.U16(optional + 68));
  image.dllCharacteristics = static_cast<std::uint16_t>(reader.U16(optional + 70));
  const std::size_t directoryCount = reader.U32(optional + 92);
  const std::size_t directories = optional + 96;

  std::vector<Section> sections;
  image.sectionNames.clear();
  // The section table starts where the optional header ends, and that length comes from the COFF
  // header.
  const std::size_t sectionTable = optional + optionalSize;
  for (std::size_t i = 0; i < sectionCount; ++i) {
    const std::size_t header = sectionTable + 40 * i;
    image.sectionNames.push_back(reader.Name(header, 8));
    sections.push_back({reader.U32(header + 12), reader.U32(header + 8), reader.U32(header + 16),
                        reader.U32(header + 20)});
  }
  // Checked before the sections are used, since fields that could not be read are 0 and would give
  // wrong offsets.
  if (reader.failed) {
    error = "headers run past the end of the file";
    return false;
  }

  // A directory entry is an address and a size of four bytes each, so this size is at 8 * 5 + 4 =
  // 44 in the table. Images may declare fewer directories, hence the count test.
  image.baseRelocationSize =
      directoryCount > kBaseRelocationDirectory ? reader.U32(directories + 8 * kBaseRelocationDirectory + 4) : 0;

  ImageFile file(reader, sections);
  image.imports.clear();
  // Import descriptor (20 bytes): name table, time stamp, forwarder chain, DLL name, address table.
  if (directoryCount > kImportDirectory) {
    const std::uint32_t rva = reader.U32(directories + 8 * kImportDirectory);
    if (rva != 0 && !file.ReadDescriptors(rva, 20, 12, {0, 16}, false, image.imports, error)) return false;
  }
  // Delay-load descriptor (32 bytes): attributes, DLL name, module handle, address table,
  // name table, ...; a DLL loaded late must still be there on XP.
  if (directoryCount > kDelayImportDirectory) {
    const std::uint32_t rva = reader.U32(directories + 8 * kDelayImportDirectory);
    // Adds to the same list as the ordinary imports; only `delayLoaded` tells them apart.
    if (rva != 0 && !file.ReadDescriptors(rva, 32, 4, {16}, true, image.imports, error)) return false;
  }
  // A directory address that could not be read is 0 and was skipped above as if absent; this turns
  // it into an error.
  if (reader.failed) {
    error = "data directories run past the end of the file";
    return false;
  }
  return true;
}

}  // namespace xpcheck

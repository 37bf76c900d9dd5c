// The fleet summary's Windows pieces under Wine: the folder walk over real files (how each is
// read, the subfolders, the names a row gives), its listing made to break off, and the CSV's
// output to standard output.
#define DOCTEST_CONFIG_IMPLEMENT_WITH_MAIN
#include <doctest/doctest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "owners/scoped_file_handle_win.h"
#include "unattended/summary/csv_output_win.h"
#include "unattended/summary/fleet_summary.h"
#include "unattended/summary/log_folder_win.h"

namespace tvkdma {
namespace {

struct Visit {
  std::string name;
  FileAccess access;
  std::string text;
};

class RecordingVisitor final : public FolderVisitor {
 public:
  void VisitFile(std::string_view name, FileAccess access, std::string_view text) override {
    files.push_back(Visit{std::string(name), access, std::string(text)});
  }
  void SkipFolder(std::string_view name) override { skipped.emplace_back(name); }

  const Visit* Find(const std::string& name) const {
    for (const Visit& visit : files) {
      if (visit.name == name) return &visit;
    }
    return nullptr;
  }

  std::vector<Visit> files;
  std::vector<std::string> skipped;
};

// A folder of its own under the prefix's C:\, emptied of what an earlier run left.
std::wstring MakeFolder(const wchar_t* name) {
  std::wstring folder = std::wstring(L"C:\\summary-tests\\") + name;
  CreateDirectoryW(L"C:\\summary-tests", nullptr);
  CreateDirectoryW(folder.c_str(), nullptr);
  return folder;
}

void WriteTextFile(const std::wstring& path, const std::string& text) {
  const ScopedFileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  REQUIRE_FALSE(file.empty());
  DWORD written = 0;
  if (!text.empty()) REQUIRE(WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr));
}

const std::string kLog =
    "TvkDmaMemoryCheckerUnattended 1.0.0: run of 2026-12-25 20:30:00 UTC on PC1\r\n"
    "TvkDmaMemoryCheckerUnattended: exit code 0: nothing to do\r\n";

std::string ShortNameOf(const std::wstring& path) {
  wchar_t shortPath[MAX_PATH];
  const DWORD length = GetShortPathNameW(path.c_str(), shortPath, MAX_PATH);
  REQUIRE(length > 0);
  std::wstring wide(shortPath, length);
  wide = wide.substr(wide.rfind(L'\\') + 1);
  return std::string(wide.begin(), wide.end());
}

TEST_CASE("the walk: every file of the folder and of its subfolders, how it was read") {
  const std::wstring folder = MakeFolder(L"walk");
  WriteTextFile(folder + L"\\pc1.log", kLog);
  WriteTextFile(folder + L"\\empty.log", "");
  WriteTextFile(folder + L"\\held.log", kLog);
  WriteTextFile(folder + L"\\running.log", kLog);
  CreateDirectoryW((folder + L"\\site a").c_str(), nullptr);
  WriteTextFile(folder + L"\\site a\\pc2.log", kLog);
  CreateDirectoryW((folder + L"\\site a\\2025").c_str(), nullptr);
  WriteTextFile(folder + L"\\site a\\2025\\pc3.log", kLog);
  std::string large(kLogSizeLimit + 100, 'x');
  WriteTextFile(folder + L"\\large.txt", large);

  // Held open by another program without read sharing; and a log that a run is writing, open
  // as the run opens its log.
  ScopedFileHandle held(
      CreateFileW((folder + L"\\held.log").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  REQUIRE_FALSE(held.empty());
  ScopedFileHandle running(CreateFileW((folder + L"\\running.log").c_str(), GENERIC_READ | GENERIC_WRITE,
                                               FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  REQUIRE_FALSE(running.empty());
  RecordingVisitor visitor;
  const bool whole = VisitLogFolder(folder.c_str(), visitor);
  held.reset();
  running.reset();
  CHECK(whole);

  struct Expected {
    const char* name;
    FileAccess access;
    std::string text;
  };
  const Expected expected[] = {
      {"pc1.log", FileAccess::Read, kLog},
      {"empty.log", FileAccess::Read, ""},
      {"held.log", FileAccess::HeldOpen, ""},
      // Shared for writing: a log being written by a running run never vanishes.
      {"running.log", FileAccess::Read, kLog},
      {"site a\\pc2.log", FileAccess::Read, kLog},
      // One byte more than any log holds, no more.
      {"large.txt", FileAccess::Read, large.substr(0, kLogSizeLimit + 1)},
  };
  CHECK(visitor.files.size() == sizeof expected / sizeof expected[0]);
  for (const Expected& e : expected) {
    CAPTURE(e.name);
    const Visit* visit = visitor.Find(e.name);
    REQUIRE(visit != nullptr);
    CHECK(visit->access == e.access);
    CHECK(visit->text == e.text);
  }
  CHECK(visitor.skipped == std::vector<std::string>{"site a\\2025"});
}

TEST_CASE("the walk of what is no folder, or holds nothing") {
  const std::wstring folder = MakeFolder(L"nothing");
  WriteTextFile(folder + L"\\file.log", kLog);
  CreateDirectoryW((folder + L"\\empty").c_str(), nullptr);
  struct Case {
    std::wstring path;
    bool whole;
    std::size_t files;
  };
  const Case cases[] = {
      {folder + L"\\empty", true, 0},
      {folder + L"\\empty\\", true, 0},
      {folder + L"\\missing", false, 0},
      {folder + L"\\file.log", false, 0},
      {folder, true, 1},
      {folder + L"/", true, 1},
  };
  for (const Case& c : cases) {
    CAPTURE(std::string(c.path.begin(), c.path.end()));
    RecordingVisitor visitor;
    CHECK(VisitLogFolder(c.path.c_str(), visitor) == c.whole);
    CHECK(visitor.files.size() == c.files);
  }
}

// Stand-ins for the listing: the folder's listing ends after a number of further entries with
// an error of choice, as a share that drops mid-walk does; a subfolder named "locked" cannot be
// listed.
int g_entriesLeft = 0;
DWORD g_endError = ERROR_NO_MORE_FILES;
BOOL WINAPI BreakingFindNext(HANDLE search, LPWIN32_FIND_DATAW entry) {
  if (g_entriesLeft-- > 0) return FindNextFileW(search, entry);
  SetLastError(g_endError);
  return FALSE;
}
HANDLE WINAPI LockedFindFirst(LPCWSTR pattern, LPWIN32_FIND_DATAW entry) {
  if (std::wstring(pattern).find(L"\\locked\\") != std::wstring::npos) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  return FindFirstFileW(pattern, entry);
}

TEST_CASE("a listing that breaks off is no whole walk") {
  const std::wstring folder = MakeFolder(L"breaking");
  for (const wchar_t* name : {L"\\a.log", L"\\b.log", L"\\c.log", L"\\d.log"}) WriteTextFile(folder + name, kLog);
  struct Case {
    const char* name;
    int entries;
    DWORD error;
    bool whole;
  };
  // ".", "..", and the four logs: five more after the first.
  const Case cases[] = {
      {"the listing's end", 100, ERROR_NO_MORE_FILES, true},
      {"the share gone after two logs", 3, ERROR_NETNAME_DELETED, false},
      {"a network error at once", 0, ERROR_UNEXP_NET_ERR, false},
      {"the last entry read, then an error", 5, ERROR_NETNAME_DELETED, false},
  };
  for (const Case& c : cases) {
    CAPTURE(c.name);
    g_entriesLeft = c.entries;
    g_endError = c.error;
    FolderListing listing;
    listing.findNext = &BreakingFindNext;
    RecordingVisitor visitor;
    CHECK(VisitLogFolder(folder.c_str(), visitor, listing) == c.whole);
  }
}

TEST_CASE("a subfolder that cannot be listed is a row that needs attention") {
  const std::wstring folder = MakeFolder(L"locked-parent");
  CreateDirectoryW((folder + L"\\locked").c_str(), nullptr);
  WriteTextFile(folder + L"\\locked\\pc.log", kLog);
  FolderListing listing;
  listing.findFirst = &LockedFindFirst;
  RecordingVisitor visitor;
  CHECK(VisitLogFolder(folder.c_str(), visitor, listing));
  REQUIRE(visitor.files.size() == 1);
  CHECK(visitor.files[0].name == "locked");
  CHECK(visitor.files[0].access == FileAccess::FolderUnreadable);
}

TEST_CASE("names with letters that the code page lacks: each row names one file") {
  REQUIRE(GetACP() == 1252);
  const std::wstring folder = MakeFolder(L"names");
  const std::wstring names[] = {L"a\u4E00.log", L"a\u4E01.log", L"b\u00FC.log"};
  for (const std::wstring& name : names) WriteTextFile(folder + L"\\" + name, kLog);
  RecordingVisitor visitor;
  REQUIRE(VisitLogFolder(folder.c_str(), visitor));
  REQUIRE(visitor.files.size() == 3);
  // In the code page when it holds every letter; otherwise the short name that the walk gives.
  const std::string expected[] = {ShortNameOf(folder + L"\\" + names[0]), ShortNameOf(folder + L"\\" + names[1]),
                                  "b\xFC.log"};
  CHECK(expected[0] != expected[1]);
  for (const std::string& name : expected) {
    CAPTURE(name);
    CHECK(name.find('?') == std::string::npos);
    CHECK(visitor.Find(name) != nullptr);
  }
}

TEST_CASE("an entry's name in a row, from its long and short names") {
  REQUIRE(GetACP() == 1252);
  struct Case {
    const wchar_t* name;
    const wchar_t* shortName;
    const char* shown;
  };
  const Case cases[] = {
      {L"pc1.log", L"", "pc1.log"},
      {L"b\u00FCro.log", L"BRO~1.LOG", "b\xFCro.log"},
      // A look-alike is no match: the code page's "a" is not this letter.
      {L"\u0101.log", L"", "<U+0101>.log"},
      {L"a\u4E00.log", L"A~1.LOG", "A~1.LOG"},
      {L"a\u4E00.log", L"", "a<U+4E00>.log"},
      {L"a\u4E01.log", L"", "a<U+4E01>.log"},
      {L"\U00020000.log", L"", "<U+20000>.log"},
      {L"\u4E00 x\u00FC.log", L"", "<U+4E00> x\xFC.log"},
  };
  for (const Case& c : cases) {
    CAPTURE(c.shown);
    WIN32_FIND_DATAW entry = {};
    lstrcpyW(entry.cFileName, c.name);
    lstrcpyW(entry.cAlternateFileName, c.shortName);
    char shown[64];
    EntryNameInCodePage(entry, shown, sizeof shown);
    CHECK(std::string(shown) == c.shown);
  }
  // Cut to fit, never past the buffer.
  WIN32_FIND_DATAW entry = {};
  lstrcpyW(entry.cFileName, L"\u4E00\u4E00\u4E00");
  char shown[20];
  EntryNameInCodePage(entry, shown, sizeof shown);
  CHECK(std::string(shown) == "<U+4E00><U+4E00>");
}

TEST_CASE("the CSV's output: every byte with CR LF line ends, or a failure it tells") {
  const std::wstring folder = MakeFolder(L"csv");
  const std::wstring path = folder + L"\\fleet.csv";
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "PC,0,nothing to do\n";
  {
    const ScopedFileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    REQUIRE_FALSE(file.empty());
    CsvOutputWin out(file.get());
    out.Write(text.data(), text.size());
    out.Flush();
    CHECK_FALSE(out.Failed());
  }
  const ScopedFileHandle opened(
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  REQUIRE_FALSE(opened.empty());
  const HANDLE file = opened.get();
  std::string read(2 * text.size() + 10, '\0');
  DWORD got = 0;
  REQUIRE(ReadFile(file, &read[0], static_cast<DWORD>(read.size()), &got, nullptr));
  read.resize(got);
  std::string crlf;
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  CHECK(read == crlf);

  // A handle that cannot be written (this one is open for reading only), or none at all.
  for (HANDLE handle : {file, static_cast<HANDLE>(nullptr), INVALID_HANDLE_VALUE}) {
    CsvOutputWin out(handle);
    Write(out, "machine\n");
    out.Flush();
    CHECK(out.Failed());
  }
}

}  // namespace
}  // namespace tvkdma

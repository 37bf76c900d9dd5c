// The walk of a folder of logs, what it hands each file to, and where the summary's CSV goes.
#ifndef TVKDMA_UNATTENDED_SUMMARY_FOLDER_VISITOR_H_
#define TVKDMA_UNATTENDED_SUMMARY_FOLDER_VISITOR_H_

#include <string_view>

#include "checker/text_io.h"

namespace tvkdma {

// How the walk fared with a file: read, or why not.
enum class FileAccess {
  Read,
  HeldOpen,          // another program holds it open without read sharing
  AccessDenied,
  NotOnDisk,         // a device or a pipe under a file's name
  CannotOpen,        // any other failure to open: a path too long, a share gone
  ReadFailed,
  FolderUnreadable,  // a subfolder whose entries cannot be listed
};

// Receives the files of a folder, one at a time.
class FolderVisitor {
 public:
  // `name` in the output's code page, one name for one file; `text` the file's first bytes, at
  // most kLogSizeLimit + 1, when `access` is Read (empty otherwise).
  virtual void VisitFile(std::string_view name, FileAccess access, std::string_view text) = 0;
  // A folder that the walk does not enter.
  virtual void SkipFolder(std::string_view name) = 0;

 protected:
  ~FolderVisitor() = default;
};

// Standard output for the CSV, which tells whether every write went through.
class SummaryOutput : public TextOutput {
 public:
  virtual bool Failed() = 0;

 protected:
  ~SummaryOutput() = default;
};

// What the fleet summary needs of the system.
class FolderWalk {
 public:
  // Hands every file of `folder` and of each of its subfolders to `visitor` (a subfolder that
  // cannot be listed as one of access FolderUnreadable), and each folder below those to
  // SkipFolder; false when `folder` cannot be listed, or a listing breaks off before its end.
  virtual bool VisitFolder(const wchar_t* folder, FolderVisitor& visitor) = 0;
  virtual SummaryOutput& CsvOutput() = 0;

 protected:
  ~FolderWalk() = default;
};

}  // namespace tvkdma

#endif  // TVKDMA_UNATTENDED_SUMMARY_FOLDER_VISITOR_H_

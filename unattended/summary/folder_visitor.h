// The walk of a folder of logs, and what it hands each file to.
#ifndef TVKDMA_UNATTENDED_SUMMARY_FOLDER_VISITOR_H_
#define TVKDMA_UNATTENDED_SUMMARY_FOLDER_VISITOR_H_

#include <string_view>

namespace tvkdma {

// Receives the files of a folder, one at a time.
class FolderVisitor {
 public:
  // `name` in the output's code page; `text` the file's first bytes, at most kLogSizeLimit + 1
  // (empty for a file that cannot be read).
  virtual void VisitFile(std::string_view name, std::string_view text) = 0;

 protected:
  ~FolderVisitor() = default;
};

class FolderWalk {
 public:
  // Hands every file of `folder` (not its subfolders) to `visitor`; false when the folder
  // cannot be read.
  virtual bool VisitFolder(const wchar_t* folder, FolderVisitor& visitor) = 0;

 protected:
  ~FolderWalk() = default;
};

}  // namespace tvkdma

#endif  // TVKDMA_UNATTENDED_SUMMARY_FOLDER_VISITOR_H_

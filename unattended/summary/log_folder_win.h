// The walk of a folder of logs for the fleet summary, over wide paths: any folder a path can
// name, a share included.
#ifndef TVKDMA_UNATTENDED_SUMMARY_LOG_FOLDER_WIN_H_
#define TVKDMA_UNATTENDED_SUMMARY_LOG_FOLDER_WIN_H_

#include "unattended/summary/folder_visitor.h"

namespace tvkdma {

// Hands each file of `folder` (not its subfolders) to `visitor` with its name in the ANSI code
// page and its first kLogSizeLimit + 1 bytes; false when the folder cannot be read to its end.
bool VisitLogFolder(const wchar_t* folder, FolderVisitor& visitor);

}  // namespace tvkdma

#endif  // TVKDMA_UNATTENDED_SUMMARY_LOG_FOLDER_WIN_H_

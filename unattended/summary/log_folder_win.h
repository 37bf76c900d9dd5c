// The walk of a folder of logs for the fleet summary, over wide paths: any folder a path can
// name, a share included.
#ifndef TVKDMA_UNATTENDED_SUMMARY_LOG_FOLDER_WIN_H_
#define TVKDMA_UNATTENDED_SUMMARY_LOG_FOLDER_WIN_H_

#include <windows.h>

#include <cstddef>

#include "unattended/summary/folder_visitor.h"

namespace tvkdma {

// The system's calls that list a folder; a test stands in for them to make a listing break off.
struct FolderListing {
  decltype(&FindFirstFileW) findFirst = &FindFirstFileW;
  decltype(&FindNextFileW) findNext = &FindNextFileW;
};

// Hands each file of `folder` and of its subfolders (one level) to `visitor` with its name in
// the ANSI code page (a subfolder's file as "subfolder\name"), how it was read and its first
// kLogSizeLimit + 1 bytes; each folder below the subfolders goes to SkipFolder. False when the
// folder cannot be read, or a listing (the folder's or a subfolder's) breaks off before its
// end: a share that drops mid-walk must not give a summary that looks whole.
bool VisitLogFolder(const wchar_t* folder, FolderVisitor& visitor, const FolderListing& listing = FolderListing());

// The entry's name as a row gives it, one name for one file: in the ANSI code page when that
// holds every letter of it (no letter taken for a look-alike); otherwise its short name, when
// it has one that the code page holds; otherwise with each letter that the code page lacks
// written as <U+XXXX> (no file name can hold < or >). Cut to fit `capacity` with the
// terminator.
void EntryNameInCodePage(const WIN32_FIND_DATAW& entry, char* narrow, std::size_t capacity);

}  // namespace tvkdma

#endif  // TVKDMA_UNATTENDED_SUMMARY_LOG_FOLDER_WIN_H_

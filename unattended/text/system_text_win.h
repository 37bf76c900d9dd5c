// Wide text from the system (environment variables, paths) in buffers of the program's own,
// and its form in the output's code page.
#ifndef TVKDMA_UNATTENDED_TEXT_SYSTEM_TEXT_WIN_H_
#define TVKDMA_UNATTENDED_TEXT_SYSTEM_TEXT_WIN_H_

#include <windows.h>

#include <cstddef>

namespace tvkdma {

// Room for any path that the file functions take without the \\?\ form (MAX_PATH), with
// plenty to spare: a longer one is refused by them in any case.
inline constexpr std::size_t kPathCapacity = 1024;
using PathBuffer = wchar_t[kPathCapacity];

// Each gives true when the whole text, terminated, fits into the buffer.

// The path as a full path, resolved against the current directory.
bool ResolveFullPath(const wchar_t* path, PathBuffer& full);
// The running program's own folder, with its last backslash.
bool ReadProgramFolder(PathBuffer& folder);
// `text` after what `buffer` holds; the buffer is left as it was when it does not fit.
bool AppendPath(PathBuffer& buffer, const wchar_t* text);

// In the ANSI code page, as the C runtime writes text and XP's Notepad reads it: a character
// that the code page lacks becomes a question mark. Cut to fit `capacity` bytes with the
// terminator.
void ToAnsiCodePage(const wchar_t* text, char* narrow, std::size_t capacity);

}  // namespace tvkdma

#endif  // TVKDMA_UNATTENDED_TEXT_SYSTEM_TEXT_WIN_H_

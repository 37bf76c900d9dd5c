// The program's fixed wording: every text it prints that is not a number.
//
// Pointers to literals rather than arrays of their own: the compiler would give each array a
// 32-byte alignment in the image.
//
// FIXED: installers' scripts, deployment tools and technicians match these texts as they stand,
// misspellings included ("Automaticaly", "optimaly", "succeded", "then is available"). They
// are deliberate; never correct or reflow them. The core prints them from here, and its tests
// use them from here; the end-to-end expectations and the guide spell them out on their own,
// so that a change here is caught there.
#ifndef TVKDMA_CHECKER_WORDING_H_
#define TVKDMA_CHECKER_WORDING_H_

#include "checker/run_options.h"

namespace tvkdma::wording {

inline constexpr const char* kBanner =
    "Trevok TvkDma memory checker.\n"
    "-----------------------------\n\n";

// Each option's name padded with blanks to 28 columns, then a tab.
inline constexpr const char* kUsage =
    "Usage: TvkDmaMemoryChecker \n"
    "       " TVKDMA_OPTION_AUTO_UPDATE "                 \tAutomaticaly updates the TvkDma settings to the "
    "recommended value.\n"
    "       " TVKDMA_OPTION_AUTO_UPDATE_ONLY_IF_OVERLAP "    \tAutomaticaly updates the TvkDma settings to the "
    "recommended value only if TvkDma memory overlaps the PCI address space.\n";
static_assert(sizeof TVKDMA_OPTION_AUTO_UPDATE - 1 + 17 == 28 &&
                  sizeof TVKDMA_OPTION_AUTO_UPDATE_ONLY_IF_OVERLAP - 1 + 4 == 28,
              "the usage text's options padded to 28 columns");

inline constexpr const char* kQuestion = "Do you want to update Trevok TvkDma with the optimized settings? (y/n)\n";
inline constexpr const char* kFinalPrompt = "\nPress enter to exit.\n";

// The report's labels, each 39 characters wide so that the values line up in column 40.
inline constexpr const char* kInstalledLabel = "Total physical memory:                 ";
inline constexpr const char* kUnknown = "unknown\n";
inline constexpr const char* kAreaStartLabel = "Start address of Trevok TvkDma memory: ";
inline constexpr const char* kAreaEndLabel = "End address of Trevok TvkDma memory:   ";
inline constexpr const char* kAreaSizeLabel = "Size of Trevok TvkDma memory:          ";
inline constexpr const char* kPciStartLabel = "Start address of PCI address space:    ";

// The findings.
inline constexpr const char* kNotInstalled = "Trevok TvkDma is not installed.\n";
inline constexpr const char* kNoReservedMemory = "Trevok TvkDma is installed with 0 MB of non-paged memory.\n";
inline constexpr const char* kUnsupportedSystem = "This program is only supported on Windows XP 32-bit\n";
inline constexpr const char* kOptimal = "Trevok TvkDma is optimaly configured.\n";
inline constexpr const char* kOverlapsPciSpace =
    "Trevok TvkDma memory overlaps the PCI address space. This could cause a memory corruption and PC "
    "instability.\n\n";
inline constexpr const char* kMemoryWastedBefore = "Trevok TvkDma is not optimaly configured; ";
inline constexpr const char* kMemoryWastedAfter = " MB of memory is wasted.\n";
inline constexpr const char* kExceedsInstalledMemory =
    "Trevok TvkDma is using more memory then is available on the PC. This could cause a memory corruption "
    "and PC instability.\n\n";

// Why recommended settings are withheld.
inline constexpr const char* kCannotComputeUnknown =
    "The recommended settings cannot be computed: the installed memory or the start of the PCI address space "
    "is unknown.\n";
inline constexpr const char* kCannotComputeAbove4Gb =
    "The recommended settings cannot be computed: the new end of the usable memory lies above 4 GB.\n";
inline constexpr const char* kCannotComputeNoRoom =
    "The recommended settings cannot be computed: the reserved area does not fit below the new end of the "
    "usable memory.\n";

// The update: "<before><hex> (<MB> MB)...", then the outcome.
inline constexpr const char* kUpdatingBefore = "\nUpdating Trevok TvkDma start address at ";
inline constexpr const char* kUpdatingAfter = " MB)...\n";
inline constexpr const char* kUpdateSucceeded = "\nUpdate succeded.\n";
inline constexpr const char* kMustReboot = "\nYOU MUST REBOOT THE PC.\n";
inline constexpr const char* kUpdateFailed =
    "\nUpdate failed.  Verify that hwcontrol.exe is present in the current directory.\n";

// A WMI step that failed: "<phrase>Error code = 0x<status in lower-case hex>\n".
inline constexpr const char* kComInitializeFailed = "Failed to initialize COM library. ";
inline constexpr const char* kSecurityFailed = "Failed to initialize security. ";
inline constexpr const char* kLocatorFailed = "Failed to create IWbemLocator object. ";
inline constexpr const char* kConnectFailed = "Could not connect. ";
inline constexpr const char* kBlanketFailed = "Could not set proxy blanket. ";
inline constexpr const char* kQueryFailed = "Query for processes failed. ";
inline constexpr const char* kReadFailed = "Could not read the query result. ";
inline constexpr const char* kErrorCode = "Error code = 0x";

}  // namespace tvkdma::wording

#endif  // TVKDMA_CHECKER_WORDING_H_

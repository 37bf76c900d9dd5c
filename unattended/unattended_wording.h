// The fixed wording of the run for installers: every text of its own that it prints.
//
// FIXED: deployment tools, installers' scripts and the fleet summary match these texts as they
// stand. The host tests use them from here; the end-to-end tests and the guide spell them out
// on their own, so that a change here is caught there.
#ifndef TVKDMA_UNATTENDED_UNATTENDED_WORDING_H_
#define TVKDMA_UNATTENDED_UNATTENDED_WORDING_H_

#include "checker/run_options.h"

namespace tvkdma::unattended_wording {

inline constexpr const char* kProgramName = "TvkDmaMemoryCheckerUnattended";

inline constexpr const char* kUsage =
    "Usage: TvkDmaMemoryCheckerUnattended [/log FILE] [" TVKDMA_OPTION_AUTO_UPDATE "]\n"
    "                                     [" TVKDMA_OPTION_AUTO_UPDATE_ONLY_IF_OVERLAP "]\n"
    "       TvkDmaMemoryCheckerUnattended /summary FOLDER\n"
    "       TvkDmaMemoryCheckerUnattended /?\n"
    "The exit codes are listed in README.txt, section 10.\n";

// "TvkDmaMemoryCheckerUnattended <version>: run of YYYY-MM-DD HH:MM:SS UTC on <name>"
inline constexpr const char* kHeaderRunOf = ": run of ";
inline constexpr const char* kHeaderOn = " UTC on ";

// "TvkDmaMemoryCheckerUnattended: exit code <n>: <words>"
inline constexpr const char* kVerdictBefore = "TvkDmaMemoryCheckerUnattended: exit code ";

inline constexpr const char* kNothingToDo = "nothing to do";
inline constexpr const char* kUpdated =
    "updated: hwcontrol.exe was run with the new settings: reboot the PC and run this program again to confirm";
// Its words up to version 1.0.0, read in earlier logs: a ";" splits a cell where it is a
// spreadsheet's list separator.
inline constexpr const char* kUpdatedUntil100 =
    "updated: hwcontrol.exe was run with the new settings; reboot the PC and run this program again to confirm";
inline constexpr const char* kUpdateFailed = "the update failed";
inline constexpr const char* kRiskyLayoutLeft = "a risky layout is left as it is";
inline constexpr const char* kMemoryWasted = "memory is wasted and left as it is";
inline constexpr const char* kNothingToJudge = "nothing to judge: the driver is not installed or has 0 MB";
inline constexpr const char* kArgumentsNotUnderstood = "arguments not understood";
inline constexpr const char* kAbnormalBeforeUpdate = "the run ended abnormally before any update";
inline constexpr const char* kLogRefused = "the log cannot be written or is not a log of this program: nothing ran";
inline constexpr const char* kAbnormalAfterUpdate =
    "the run ended abnormally after an update began: it may have been applied";
inline constexpr const char* kWmiQueryFailed = "not judged: a WMI query failed";
inline constexpr const char* kWmiDidNotAnswer = "not judged: WMI did not answer";
inline constexpr const char* kUnsupportedSystem = "not judged: not Windows XP 32-bit";
// About an earlier run's update: "<before>YYYY-MM-DD HH:MM:SS<after>", the time of that run.
inline constexpr const char* kUpdateWaitingBefore = "updated at ";
inline constexpr const char* kUpdateWaitingAfter = " UTC, waiting for a reboot";
inline constexpr const char* kUpdateDidNotHoldBefore = "the update of ";
inline constexpr const char* kUpdateDidNotHoldAfter = " UTC did not take effect after a reboot";

// The last update that a log remembers, on a line of its own before the verdict:
// "<before>YYYY-MM-DD HH:MM:SS<area at><start><area end><end><moved to><new start><what since>",
// in hexadecimal as the report has them; then the tool's command that sets that area back.
inline constexpr const char* kLastUpdateBefore = "TvkDmaMemoryCheckerUnattended: the run of ";
inline constexpr const char* kLastUpdateAreaAt = " UTC updated the area at ";
inline constexpr const char* kLastUpdateAreaEnd = " (end ";
inline constexpr const char* kLastUpdateMovedTo = ") to start at ";
inline constexpr const char* kNotStartedSince = ", and the PC has not started since\n";
inline constexpr const char* kStartedSince = ", and the PC has started since\n";
inline constexpr const char* kBootTimeUnknown = ", and when the PC last started cannot be read\n";
inline constexpr const char* kClockBehind = ", and the PC's clock stands before that run or its last start\n";
// "<before><size>d  ramsize=<end>d -quiet", the size and the end in MB, in the tool's own form.
inline constexpr const char* kUndoBefore =
    "TvkDmaMemoryCheckerUnattended: to set the area back as it was before the last update: hwcontrol.exe "
    "modify tvkdma dmasize=";
inline constexpr const char* kUndoRamSize = "d  ramsize=";
inline constexpr const char* kUndoAfter = "d -quiet\n";

// Why a log is refused: "TvkDmaMemoryCheckerUnattended: the log "<path>" <reason>", or the
// line for a run without any path for its log.
inline constexpr const char* kNoLogPath = "TvkDmaMemoryCheckerUnattended: no log: neither TEMP nor SystemRoot is set\n";
inline constexpr const char* kLogBefore = "TvkDmaMemoryCheckerUnattended: the log \"";
inline constexpr const char* kFolder = "\" is a folder\n";
inline constexpr const char* kNotAPlainFile = "\" is not a plain file on a disk\n";
inline constexpr const char* kCannotOpen = "\" cannot be opened for writing\n";
inline constexpr const char* kNeededFile = "\" is a file that this program needs\n";
inline constexpr const char* kForeignFile = "\" exists and is not a log of this program\n";
inline constexpr const char* kCannotWrite = "\" cannot be written\n";

inline constexpr const char* kFolderNotEntered =
    "TvkDmaMemoryCheckerUnattended: the program's folder cannot be made the current directory\n";
inline constexpr const char* kLogIncomplete = "TvkDmaMemoryCheckerUnattended: the log is incomplete: a write to it failed\n";

// The fleet summary: its CSV header row, the verdict of a log without one, and its count of
// what it read, "TvkDmaMemoryCheckerUnattended: <n> logs read, <m> other files skipped".
inline constexpr const char* kSummaryHeader = "machine,code,verdict,time of the run (UTC),log file\n";
inline constexpr const char* kIncompleteLog = "incomplete log";
// The other rows without a verdict: "<state>" or "<state>: <reason>".
inline constexpr const char* kAlteredLog = "incomplete or altered";
inline constexpr const char* kUnknownForm = "not a log of a known form";
inline constexpr const char* kEmptyLog = "empty log";
inline constexpr const char* kUnreadable = "unreadable";
inline constexpr const char* kMoreThanOneVerdict = "more than one verdict line";
inline constexpr const char* kTextAfterVerdict = "text after the verdict line";
inline constexpr const char* kUtf16Text = "UTF-16 text";
inline constexpr const char* kLargerThanAnyLog = "larger than any log";
inline constexpr const char* kNoHeaderLine = "its first line is no header line of this program";
inline constexpr const char* kNotAComputerName = "the machine name is not a computer name";
inline constexpr const char* kHeldOpen = "held open by another program";
inline constexpr const char* kAccessDenied = "access denied";
inline constexpr const char* kNotOnDisk = "not a file on a disk";
inline constexpr const char* kCannotBeOpened = "cannot be opened";
inline constexpr const char* kReadFailed = "a read failed";
inline constexpr const char* kFolderNotListed = "a folder whose files cannot be listed";
inline constexpr const char* kSummaryCountBefore = "TvkDmaMemoryCheckerUnattended: ";
inline constexpr const char* kSummaryLogsRead = " logs read, ";
inline constexpr const char* kSummaryFilesSkipped = " other files skipped\n";
inline constexpr const char* kFolderUnreadableBefore = "TvkDmaMemoryCheckerUnattended: the folder \"";
inline constexpr const char* kFolderUnreadableAfter = "\" cannot be read\n";
inline constexpr const char* kNoLogFound = "TvkDmaMemoryCheckerUnattended: no log found\n";
inline constexpr const char* kSummaryWriteFailed =
    "TvkDmaMemoryCheckerUnattended: the summary is incomplete: a write to standard output failed\n";

}  // namespace tvkdma::unattended_wording

#endif  // TVKDMA_UNATTENDED_UNATTENDED_WORDING_H_

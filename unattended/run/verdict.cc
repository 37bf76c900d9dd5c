/*
 * Ranks what a run did into one verdict, and keeps the table that gives each verdict its exit code
 * and words. The writer and the parser both work from that table, so a line written here can be
 * read back from a log. Verdicts about an earlier update carry its time between two pieces of
 * words. Some verdicts share an exit code, so reading a line back needs its words too.
 */
#include "unattended/run/verdict.h"

#include <cstdint>

#include "checker/number_format.h"
#include "unattended/log/log_header.h"
#include "unattended/text/text_view.h"
#include "unattended/unattended_wording.h"

namespace tvkdma {
namespace {

namespace w = unattended_wording;

struct VerdictEntry {
  Verdict verdict;
  int exitCode;
  const char* words;
  // For the verdicts about an earlier update: the words after its time, which follows `words`.
  const char* wordsAfterTime = nullptr;
};

// EntryOf takes the verdict's value as the index, so a new entry stands at the same place as its
// enumerator.
constexpr VerdictEntry kVerdicts[] = {
    {Verdict::NothingToDo, 0, w::kNothingToDo},
    {Verdict::Updated, 3010, w::kUpdated},
    {Verdict::UpdateFailed, 2, w::kUpdateFailed},
    {Verdict::RiskyLayoutLeft, 3, w::kRiskyLayoutLeft},
    {Verdict::MemoryWasted, 4, w::kMemoryWasted},
    {Verdict::NothingToJudge, 5, w::kNothingToJudge},
    {Verdict::ArgumentsNotUnderstood, 6, w::kArgumentsNotUnderstood},
    {Verdict::AbnormalBeforeUpdate, 7, w::kAbnormalBeforeUpdate},
    {Verdict::LogRefused, 8, w::kLogRefused},
    {Verdict::AbnormalAfterUpdate, 9, w::kAbnormalAfterUpdate},
    {Verdict::WmiQueryFailed, 10, w::kWmiQueryFailed},
    {Verdict::WmiDidNotAnswer, 10, w::kWmiDidNotAnswer},
    {Verdict::UnsupportedSystem, 11, w::kUnsupportedSystem},
    {Verdict::UpdateWaiting, 3010, w::kUpdateWaitingBefore, w::kUpdateWaitingAfter},
    {Verdict::UpdateDidNotHold, 2, w::kUpdateDidNotHoldBefore, w::kUpdateDidNotHoldAfter},
};

// Words that earlier versions wrote, still read in their logs.
constexpr VerdictEntry kEarlierWords[] = {
    {Verdict::Updated, 3010, w::kUpdatedUntil100},
};

const VerdictEntry& EntryOf(Verdict verdict) { return kVerdicts[static_cast<int>(verdict)]; }

}  // namespace

// Proves the count, not the order: two swapped entries would still compile. A verdict added after
// UpdateDidNotHold must be named here instead.
static_assert(sizeof kVerdicts / sizeof kVerdicts[0] == static_cast<int>(Verdict::UpdateDidNotHold) + 1,
              "one entry for each verdict, in the order of the enumeration");

Verdict VerdictFor(const RunOutcome& outcome) {
  if (outcome.update == UpdateOutcome::Applied) return Verdict::Updated;
  if (outcome.update == UpdateOutcome::Failed) return Verdict::UpdateFailed;
  switch (outcome.diagnosis.finding) {
    case Finding::NotInstalled:
    case Finding::NoReservedMemory:
      return Verdict::NothingToJudge;
    case Finding::UnsupportedSystem:
      return Verdict::UnsupportedSystem;
    default:
      break;
  }
  // The findings below count only once no query has failed; those above stand either way.
  if (WmiQueryFailed(outcome.layout)) return Verdict::WmiQueryFailed;
  switch (outcome.diagnosis.finding) {
    case Finding::MemoryWasted:
      return Verdict::MemoryWasted;
    case Finding::OverlapsPciSpace:
    case Finding::ExceedsInstalledMemory:
      return Verdict::RiskyLayoutLeft;
    // A finding without a case of its own, a newly added one too, ends here with exit code 0.
    default:
      return Verdict::NothingToDo;
  }
}

Verdict VerdictWithoutWmi(const MemoryLayout& readWithoutWmi) {
  // The diagnosis's own words are not wanted here: only the finding.
  class Discard final : public TextOutput {
   public:
    void Write(const char*, std::size_t) override {}
    void Flush() override {}
  } discard;
  RunOutcome outcome;
  outcome.layout = readWithoutWmi;
  // Default results replace whatever the caller's layout holds for these two, so the finding rests
  // on the other values alone.
  outcome.layout.pciSpaceStart = PciSpaceResult();
  outcome.layout.installedMemory = ProbeResult<std::uint64_t>();
  outcome.diagnosis = Diagnose(outcome.layout, false, discard);
  const Verdict verdict = VerdictFor(outcome);
  // Both have exit code 10; only the words differ, telling a query without an answer from one that
  // failed.
  return verdict == Verdict::WmiQueryFailed ? Verdict::WmiDidNotAnswer : verdict;
}

int ExitCode(Verdict verdict) { return EntryOf(verdict).exitCode; }

const char* VerdictWords(Verdict verdict) { return EntryOf(verdict).words; }

bool NamesUpdateTime(Verdict verdict) { return EntryOf(verdict).wordsAfterTime != nullptr; }

void WriteVerdictWords(const StatedVerdict& verdict, TextOutput& out) {
  const VerdictEntry& entry = EntryOf(verdict.verdict);
  Write(out, entry.words);
  if (entry.wordsAfterTime == nullptr) return;
  Write(out, verdict.updateTime);
  Write(out, entry.wordsAfterTime);
}

bool IsKnownSafe(Verdict verdict) {
  return verdict == Verdict::NothingToDo || verdict == Verdict::MemoryWasted || verdict == Verdict::NothingToJudge;
}

void WriteVerdictLine(Verdict verdict, TextOutput& out) {
  StatedVerdict stated;
  stated.verdict = verdict;
  WriteVerdictLine(stated, out);
}

// ParseStatedVerdictLine takes this line apart again, so a change to its form must be made in
// both.
void WriteVerdictLine(const StatedVerdict& verdict, TextOutput& out) {
  Write(out, unattended_wording::kVerdictBefore);
  WriteDecimal(out, static_cast<std::uint64_t>(ExitCode(verdict.verdict)));
  Write(out, ": ");
  WriteVerdictWords(verdict, out);
  Write(out, "\n");
}

std::optional<Verdict> ParseVerdictLine(std::string_view line) {
  const std::optional<StatedVerdict> stated = ParseStatedVerdictLine(line);
  if (!stated) return std::nullopt;
  return stated->verdict;
}

std::optional<StatedVerdict> ParseStatedVerdictLine(std::string_view line) {
  const std::string_view before = unattended_wording::kVerdictBefore;
  if (!TakePrefix(line, before)) return std::nullopt;
  // The code: decimal digits without a leading zero, as they are written.
  int code = 0;
  std::size_t digits = 0;
  // Five digits keep `code` at 99999 or less, far from overflow; a sixth digit is left over and
  // fails at the separator. For 3010 it goes 3, 30, 301, 3010.
  while (digits < line.size() && digits < 5 && line[digits] >= '0' && line[digits] <= '9') {
    code = code * 10 + (line[digits] - '0');
    ++digits;
  }
  // A lone "0" passes, "02" does not.
  if (digits == 0 || (digits > 1 && line[0] == '0')) return std::nullopt;
  line.remove_prefix(digits);
  if (!TakePrefix(line, ": ")) return std::nullopt;
  for (const VerdictEntry& entry : kVerdicts) {
    // Code 2 fits both UpdateFailed and UpdateDidNotHold, so a mismatch in the words goes on to
    // the next entry.
    if (entry.exitCode != code) continue;
    StatedVerdict stated;
    stated.verdict = entry.verdict;
    if (entry.wordsAfterTime == nullptr) {
      if (line == entry.words) return stated;
      continue;
    }
    // A copy, as TakePrefix shortens its argument and later entries need the line whole.
    std::string_view rest = line;
    if (!TakePrefix(rest, entry.words)) continue;
    const std::string_view time = Head(rest, sizeof stated.updateTime - 1);
    if (!IsRunTimeText(time) || From(rest, time.size()) != entry.wordsAfterTime) continue;
    // At most 19 characters go into the 20 zeroed ones, so the terminator is already there.
    for (std::size_t i = 0; i < time.size(); ++i) stated.updateTime[i] = time[i];
    return stated;
  }
  for (const VerdictEntry& entry : kEarlierWords) {
    if (entry.exitCode != code || line != entry.words) continue;
    StatedVerdict stated;
    stated.verdict = entry.verdict;
    return stated;
  }
  return std::nullopt;
}

}  // namespace tvkdma

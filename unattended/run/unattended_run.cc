#include "unattended/run/unattended_run.h"

#include <cstddef>
#include <cstdint>
#include <optional>

#include "checker/forwarding_platform.h"
#include "checker/number_format.h"
#include "unattended/log/last_update.h"
#include "unattended/run/unattended_arguments.h"
#include "unattended/run/update_decision.h"
#include "unattended/run/verdict.h"
#include "unattended/summary/fleet_summary.h"
#include "unattended/summary/summary_collector.h"
#include "unattended/text/fixed_text.h"
#include "unattended/unattended_wording.h"

namespace tvkdma {
namespace {

namespace w = unattended_wording;

static_assert(kEarlierLogLimit == kLogSizeLimit, "an earlier log is read back as far as the summary reads a log");

// The run never waits: every question is answered no at once.
class NoInput final : public TextInput {
 public:
  int Peek() override { return kEnd; }
  int Take() override { return kEnd; }
};

// The platform of the run: the version and the driver's two values are read first, before
// WMI (they need none, and a WMI that hangs must not hide the 5 or 11 that they give), and the
// core's calls for them are answered from what was read, so that its output stays the
// checker's. Tells the system when the management tool is about to start.
class RunPlatform final : public ForwardingPlatform {
 public:
  RunPlatform(PlatformOperations& platform, RunGuard& guard) : ForwardingPlatform(platform), guard_(guard) {
    readWithoutWmi_.osMajorVersion = ForwardingPlatform::QueryOsMajorVersion();
    readWithoutWmi_.dmaAreaStart = ForwardingPlatform::ReadDriverParameter(DriverParameter::AreaStart);
    readWithoutWmi_.dmaAreaSize = ForwardingPlatform::ReadDriverParameter(DriverParameter::AreaSize);
  }

  const MemoryLayout& readWithoutWmi() const { return readWithoutWmi_; }

  ProbeResult<std::uint32_t> QueryOsMajorVersion() override { return readWithoutWmi_.osMajorVersion; }
  ProbeResult<std::uint32_t> ReadDriverParameter(DriverParameter parameter) override {
    return parameter == DriverParameter::AreaStart ? readWithoutWmi_.dmaAreaStart : readWithoutWmi_.dmaAreaSize;
  }
  bool LaunchReconfiguration(std::uint32_t dmaSizeMb, std::uint32_t ramSizeMb) override {
    guard_.UpdateBeginning();
    return ForwardingPlatform::LaunchReconfiguration(dmaSizeMb, ramSizeMb);
  }

 private:
  RunGuard& guard_;
  MemoryLayout readWithoutWmi_;
};

int EndWithVerdict(Verdict verdict, TextOutput& out) {
  WriteVerdictLine(verdict, out);
  out.Flush();
  return ExitCode(verdict);
}

int RefuseLog(LogRefusal refusal, UnattendedSystem system, TextOutput& out) {
  WriteRefusalLine(refusal, system.facts.InOutputCodePage(system.log.LogPath()), out);
  return EndWithVerdict(Verdict::LogRefused, out);
}

// Where a run stands with the last update that its earlier log remembers.
struct UpdateMemory {
  std::optional<LastUpdate> last;
  SinceLastUpdate since = SinceLastUpdate::BootTimeUnknown;
  UpdateDecision decision = UpdateDecision::AsToday;
};

// What the run makes of the last update, from the boot time and the area that the probes read.
UpdateMemory JudgeLastUpdate(const std::optional<LastUpdate>& last, const RunTime& now, const MemoryLayout& layout,
                             SystemFacts& facts) {
  UpdateMemory memory;
  memory.last = last;
  if (last) {
    memory.since = SinceUpdate(*last, facts.BootTime(), now);
    memory.decision = DecideOnLastUpdate(*last, memory.since, layout);
  }
  return memory;
}

StatedVerdict VerdictOf(const UpdateMemory& memory, const RunOutcome& outcome) {
  StatedVerdict stated;
  switch (memory.decision) {
    case UpdateDecision::Waiting:
      stated.verdict = Verdict::UpdateWaiting;
      break;
    case UpdateDecision::DidNotHold:
      stated.verdict = Verdict::UpdateDidNotHold;
      break;
    case UpdateDecision::AsToday:
      stated.verdict = VerdictFor(outcome);
      break;
  }
  if (NamesUpdateTime(stated.verdict)) {
    FixedText<sizeof stated.updateTime> time;
    WriteRunTime(memory.last->time, time);
    time.CopyTo(stated.updateTime);
  }
  return stated;
}

// The last update's line and the command that undoes it; after an update of its own, the
// command that undoes that one. A later run reads them back.
void WriteUpdateLines(const UpdateMemory& memory, const RunOutcome& outcome, Verdict verdict, TextOutput& out) {
  if (memory.last) WriteLastUpdateLine(*memory.last, memory.since, out);
  if (verdict == Verdict::Updated) {
    WriteUndoLine(outcome.layout.dmaAreaStart.value, AreaEnd(outcome.layout), out);
  } else if (memory.last) {
    WriteUndoLine(memory.last->areaStart, memory.last->areaEnd, out);
  }
}

// The time limit's verdict: the one about the remembered update where the decision gives one,
// or what the values read before WMI give; and before it the lines that carry the update on.
void ArmWithMemory(const UpdateMemory& memory, const MemoryLayout& readWithoutWmi, RunGuard& guard) {
  RunOutcome withoutWmi;
  withoutWmi.layout = readWithoutWmi;
  StatedVerdict onExpiry = VerdictOf(memory, withoutWmi);
  if (memory.decision == UpdateDecision::AsToday) onExpiry.verdict = VerdictWithoutWmi(readWithoutWmi);
  FixedText<kExpiryLinesLimit> lines;
  WriteUpdateLines(memory, withoutWmi, onExpiry.verdict, lines);
  guard.ArmWmiTimeLimit(onExpiry, lines.view());
}

// The checker's run with the question answered no, between the header line and the verdict.
StatedVerdict CheckMachine(const RunOptions& options, const std::optional<LastUpdate>& last, const RunTime& now,
                           UnattendedSystem system, PlatformOperations& platform, TextOutput& out) {
  if (!system.guard.EnterProgramFolder()) {
    Write(out, w::kFolderNotEntered);
    StatedVerdict stated;
    stated.verdict = Verdict::AbnormalBeforeUpdate;
    return stated;
  }
  RunPlatform watching(platform, system.guard);
  // The decision needs the boot time and the area, none of WMI: a WMI that hangs must not
  // make a remembered update forgotten, or the next run would start the tool again.
  const UpdateMemory memory = JudgeLastUpdate(last, now, watching.readWithoutWmi(), system.facts);
  // WMI is used by the probes alone; the management tool has a time limit of its own.
  ArmWithMemory(memory, watching.readWithoutWmi(), system.guard);
  const MemoryLayout layout = ProbeSystem(watching);
  system.guard.DisarmWmiTimeLimit();
  // An update that waits or did not hold is not offered again: the checker asks, as
  // -AutoUpdateOnlyIfOverlap alone has it, and the question is answered no.
  const RunOptions checkerOptions = memory.decision == UpdateDecision::AsToday ? options : RunOptions{false, true};
  WriteBanner(out);
  NoInput input;
  const RunOutcome outcome = CheckLayout(layout, checkerOptions, input, out, watching);
  const StatedVerdict stated = VerdictOf(memory, outcome);
  WriteUpdateLines(memory, outcome, stated.verdict, out);
  return stated;
}

int RunInstallersRun(const UnattendedArguments& parsed, const char* version, UnattendedSystem system,
                     PlatformOperations& platform, TextOutput& out) {
  const LogRefusal refusal = system.log.OpenLog(parsed.log);
  if (refusal != LogRefusal::None) return RefuseLog(refusal, system, out);
  const std::optional<LastUpdate> last = ReadLastUpdate(system.log.EarlierLog(), system.facts.MachineName());
  const RunTime now = system.facts.CurrentTime();
  // The header is the proof that the log can be written; a log without it is none of ours.
  WriteHeaderLine(version, now, system.facts.MachineName(), out);
  out.Flush();
  if (system.log.LogWriteFailed()) {
    system.log.AbandonLog();
    return RefuseLog(LogRefusal::CannotWrite, system, out);
  }
  const StatedVerdict verdict = CheckMachine(parsed.options, last, now, system, platform, out);
  WriteVerdictLine(verdict, out);
  out.Flush();
  // The exit code tells what happened to the machine, whatever became of the log.
  if (!system.log.FinishLog()) {
    Write(out, w::kLogIncomplete);
    out.Flush();
  }
  return ExitCode(verdict.verdict);
}

int RunSummary(const wchar_t* folder, UnattendedSystem system, TextOutput& errors) {
  // The headers' names are in the code page of the fleet's runs, which is the system's.
  SummaryCollector collector(system.facts.LeadBytes());
  if (!system.folders.VisitFolder(folder, collector) || collector.outOfMemory()) {
    Write(errors, w::kFolderUnreadableBefore);
    Write(errors, system.facts.InOutputCodePage(folder));
    Write(errors, w::kFolderUnreadableAfter);
    errors.Flush();
    return kSummaryFolderUnreadable;
  }
  SortForSummary(collector.records(), collector.count());
  SummaryOutput& csv = system.folders.CsvOutput();
  WriteSummary(collector.records(), collector.count(), csv);
  csv.Flush();
  // A CSV cut short (a full disk) must not pass for the whole fleet.
  if (csv.Failed()) {
    Write(errors, w::kSummaryWriteFailed);
    errors.Flush();
    return kSummaryOutputFailed;
  }
  Write(errors, w::kSummaryCountBefore);
  WriteDecimal(errors, collector.count());
  Write(errors, w::kSummaryLogsRead);
  WriteDecimal(errors, collector.skipped());
  Write(errors, w::kSummaryFilesSkipped);
  // A mistyped or emptied share must not read as a healthy fleet.
  if (collector.count() == 0) Write(errors, w::kNoLogFound);
  errors.Flush();
  // Sorted: a machine that needs attention, if any, comes first.
  const bool attention = collector.count() == 0 || NeedsAttention(collector.records()[0]);
  return attention ? kSummaryNeedsAttention : kSummaryAllKnownSafe;
}

}  // namespace

int RunUnattended(Arguments arguments, const char* version, UnattendedSystem system, PlatformOperations& platform,
                  TextOutput& out, TextOutput& errors) {
  const std::optional<UnattendedArguments> parsed = ParseUnattendedArguments(arguments);
  if (!parsed) {
    Write(out, w::kUsage);
    return EndWithVerdict(Verdict::ArgumentsNotUnderstood, out);
  }
  switch (parsed->command) {
    case UnattendedCommand::Usage:
      Write(out, w::kUsage);
      out.Flush();
      return 0;
    case UnattendedCommand::Summary:
      return RunSummary(parsed->folder, system, errors);
    case UnattendedCommand::Run:
      break;
  }
  return RunInstallersRun(*parsed, version, system, platform, out);
}

}  // namespace tvkdma

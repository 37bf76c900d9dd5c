#include "unattended/run/unattended_run.h"

#include <cstddef>
#include <cstdint>
#include <optional>

#include "checker/forwarding_platform.h"
#include "checker/number_format.h"
#include "unattended/run/unattended_arguments.h"
#include "unattended/run/verdict.h"
#include "unattended/summary/fleet_summary.h"
#include "unattended/summary/summary_collector.h"
#include "unattended/unattended_wording.h"

namespace tvkdma {
namespace {

namespace w = unattended_wording;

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

// The checker's run with the question answered no, between the header line and the verdict.
Verdict CheckMachine(const RunOptions& options, UnattendedSystem system, PlatformOperations& platform,
                     TextOutput& out) {
  if (!system.guard.EnterProgramFolder()) {
    Write(out, w::kFolderNotEntered);
    return Verdict::AbnormalBeforeUpdate;
  }
  RunPlatform watching(platform, system.guard);
  // WMI is used by the probes alone; the management tool has a time limit of its own.
  system.guard.ArmWmiTimeLimit(VerdictWithoutWmi(watching.readWithoutWmi()));
  const MemoryLayout layout = ProbeSystem(watching);
  system.guard.DisarmWmiTimeLimit();
  WriteBanner(out);
  NoInput input;
  return VerdictFor(CheckLayout(layout, options, input, out, watching));
}

int RunInstallersRun(const UnattendedArguments& parsed, const char* version, UnattendedSystem system,
                     PlatformOperations& platform, TextOutput& out) {
  const LogRefusal refusal = system.log.OpenLog(parsed.log);
  if (refusal != LogRefusal::None) return RefuseLog(refusal, system, out);
  // The header is the proof that the log can be written; a log without it is none of ours.
  WriteHeaderLine(version, system.facts.CurrentTime(), system.facts.MachineName(), out);
  out.Flush();
  if (system.log.LogWriteFailed()) {
    system.log.AbandonLog();
    return RefuseLog(LogRefusal::CannotWrite, system, out);
  }
  const Verdict verdict = CheckMachine(parsed.options, system, platform, out);
  WriteVerdictLine(verdict, out);
  out.Flush();
  // The exit code tells what happened to the machine, whatever became of the log.
  if (!system.log.FinishLog()) {
    Write(out, w::kLogIncomplete);
    out.Flush();
  }
  return ExitCode(verdict);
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

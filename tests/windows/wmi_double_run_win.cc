#include "wmi_double_run_win.h"

#include <windows.h>

#include <sstream>

#include "owners/scoped_handle_win.h"
#include "probes/wmi_probes_win.h"
#include "string_text_io.h"

namespace wmi_test {
namespace {

std::wstring TempFile(const wchar_t* name) {
  wchar_t folder[MAX_PATH];
  const DWORD length = GetTempPathW(MAX_PATH, folder);
  return std::wstring(folder, length) + name;
}

const std::wstring& FixturePath() {
  static const std::wstring path = TempFile(L"tvkdma_wmi_fixture.txt");
  return path;
}
const std::wstring& TracePath() {
  static const std::wstring path = TempFile(L"tvkdma_wmi_trace.txt");
  return path;
}
const std::wstring& ProblemsPath() {
  static const std::wstring path = TempFile(L"tvkdma_wmi_problems.txt");
  return path;
}

// The file's handle, or an empty owner where CreateFileW failed.
tvkdma::ScopedHandle OpenFile(const std::wstring& path, DWORD access, DWORD share, DWORD disposition) {
  const HANDLE file = CreateFileW(path.c_str(), access, share, nullptr, disposition, 0, nullptr);
  return tvkdma::ScopedHandle(file != INVALID_HANDLE_VALUE ? file : nullptr);
}

std::string ReadWholeFile(const std::wstring& path) {
  // Sharing for writing lets the open succeed while another handle still writes the file. A file
  // that does not exist reads as empty text, just like an empty one.
  const tvkdma::ScopedHandle file = OpenFile(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
  std::string text;
  if (file.empty()) return text;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr) && got > 0) text.append(buffer, got);
  return text;
}

void WriteWholeFile(const std::wstring& path, const std::string& text) {
  const tvkdma::ScopedHandle file = OpenFile(path, GENERIC_WRITE, 0, CREATE_ALWAYS);
  if (file.empty()) return;
  DWORD written = 0;
  WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

}  // namespace

void PrepareDouble(const std::string& fixtureText) {
  WriteWholeFile(FixturePath(), fixtureText);
  DeleteFileW(TracePath().c_str());
  DeleteFileW(ProblemsPath().c_str());
  SetEnvironmentVariableW(L"TVKDMA_WMI_FIXTURE", FixturePath().c_str());
  SetEnvironmentVariableW(L"TVKDMA_WMI_TRACE", TracePath().c_str());
  SetEnvironmentVariableW(L"TVKDMA_WMI_LEAK_REPORT", ProblemsPath().c_str());
  // A null value removes the variable, so the next trace starts at "create 1" again.
  SetEnvironmentVariableW(L"TVKDMA_WMI_CONNECTION", nullptr);
}

std::vector<std::string> TraceLines() {
  std::istringstream text(ReadWholeFile(TracePath()));
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(text, line)) lines.push_back(line);
  return lines;
}

std::string Problems() { return ReadWholeFile(ProblemsPath()); }

bool ComEntered() {
  // Asks for the other apartment kind as a test: a multithreaded thread answers RPC_E_CHANGED_MODE
  // and owes nothing. Any success, S_FALSE included, must be paired with CoUninitialize or the
  // check itself would leave COM entered.
  const HRESULT status = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  if (status == RPC_E_CHANGED_MODE) return true;
  if (SUCCEEDED(status)) CoUninitialize();
  return status == S_FALSE;
}

namespace {

ProbeValue AsProbeValue(const tvkdma::ProbeResult<std::uint64_t>& memory) {
  if (!memory.read) return {};
  return tvkdma::ReadValue<std::optional<std::uint64_t>>(memory.value);
}

}  // namespace

ProbeValue PciProbe(tvkdma::TextOutput& out) { return tvkdma::QueryPciSpaceStart(out); }
ProbeValue MemoryProbe(tvkdma::TextOutput& out) { return AsProbeValue(tvkdma::QueryInstalledMemory(out)); }
ProbeValue PciProbeWithStartup(tvkdma::TextOutput& out, const tvkdma::ComStartup& startup) {
  return tvkdma::QueryPciSpaceStart(out, startup);
}
ProbeValue MemoryProbeWithStartup(tvkdma::TextOutput& out, const tvkdma::ComStartup& startup) {
  return AsProbeValue(tvkdma::QueryInstalledMemory(out, startup));
}

ProbeRun RunAgainstDouble(Probe probe, const std::string& fixtureText) {
  PrepareDouble(fixtureText);
  tvkdma::testing::StringOutput out;
  ProbeRun run;
  const ProbeValue result = probe(out);
  run.read = result.read;
  run.value = result.value;
  run.output = out.str();
  run.unflushed = out.Pending();
  run.comLeftEntered = ComEntered();
  run.trace = TraceLines();
  run.problems = Problems();
  return run;
}

}  // namespace wmi_test

/*
 * Turns a text fixture into lists of instances and injections, and answers for a given step,
 * connection and delivered count whether a call should fail, hand back null, pause, hang or crash.
 * Settings come from environment variables, read afresh at each use, so a variable changed while
 * the process runs counts from the next call. Events and problems go out as lines appended to
 * files. Counters of live objects are shared across the module and feed the unload check and the
 * leak report. A fixture is loaded first and then passed by const reference to the query
 * functions, which keep no state of their own.
 */
#include "double_state_win.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace wmi_double {
namespace {

// Indexed by the value of Kind, with kCount as the size and not a kind itself. The counts change
// through Interlocked calls because COM objects can be released on different threads.
LONG g_alive[static_cast<int>(Kind::kCount)] = {};

std::wstring Environment(const wchar_t* name) {
  wchar_t buffer[1024];
  const DWORD length = GetEnvironmentVariableW(name, buffer, 1024);
  // On success the length excludes the terminator, so 1023 characters is the longest value that
  // fits. Unset, empty and too long all come back as an empty string, which callers take as "not
  // set".
  if (length == 0 || length >= 1024) return std::wstring();
  return std::wstring(buffer, length);
}

// A Windows path as given, or a Unix path made into one on drive Z.
std::wstring PathFrom(const wchar_t* name) {
  std::wstring path = Environment(name);
  // "/tmp/trace" becomes "Z:/tmp/trace". An empty path stays empty, so callers can still tell that
  // the variable was not set.
  if (!path.empty() && path[0] == L'/') path = L"Z:" + path;
  return path;
}

void AppendLine(const std::wstring& path, const std::string& line) {
  // FILE_APPEND_DATA without general write access puts each write at the end of the file, and the
  // share flags let others read or append meanwhile. Opening and closing per line means that a
  // line already written survives a crash of the process.
  const HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  // Dropped silently: Problem itself writes through here, so reporting the failure as a problem
  // would come straight back.
  if (file == INVALID_HANDLE_VALUE) return;
  const std::string text = line + "\n";
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
}

std::wstring Widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// Read in both directions, by ParseStep for fixture words and by StepName for messages. A new Step
// needs a row here, or fixtures cannot name it and messages show "?".
const struct {
  const char* name;
  Step step;
} kSteps[] = {{"create", Step::kCreate},
              {"connect", Step::kConnect},
              {"blanket", Step::kBlanket},
              {"query", Step::kQuery},
              {"next", Step::kNext}};

bool ParseStep(const std::string& word, Step* step) {
  for (const auto& entry : kSteps) {
    if (word == entry.name) {
      *step = entry.step;
      return true;
    }
  }
  return false;
}

std::string StepName(Step step) {
  for (const auto& entry : kSteps) {
    if (entry.step == step) return entry.name;
  }
  return "?";
}

// The words that end every injection line: [<connection>|*] [<after>].
void ParseWhere(std::istringstream& words, Injection* injection) {
  std::string connection, after;
  words >> connection >> after;
  // A missing word or "*" leaves the default 0, which FindInjection matches with any connection.
  // "2 3" sets connection 2 and after 3; "*" alone leaves both at 0.
  if (!connection.empty() && connection != "*") {
    injection->connection = static_cast<unsigned>(std::strtoul(connection.c_str(), nullptr, 10));
  }
  if (!after.empty()) injection->after = static_cast<unsigned>(std::strtoul(after.c_str(), nullptr, 10));
}

// Fail <step> <status> ..., NullEnumerator ..., NullInstance ..., Pause|Hang|Crash <step> ...
bool ParseInjection(const std::string& keyword, std::istringstream& words, Injection* injection) {
  if (keyword == "NullEnumerator") {
    injection->effect = Effect::kNullEnumerator;
    injection->step = Step::kQuery;
  } else if (keyword == "NullInstance") {
    injection->effect = Effect::kNullInstance;
    injection->step = Step::kNext;
  } else {
    // These four keywords name their step themselves, while the two above imply it. ParseLine lets
    // no other keyword through, so what is left at the end of the chain is Fail.
    std::string step;
    if (!(words >> step) || !ParseStep(step, &injection->step)) return false;
    injection->effect = keyword == "Pause"  ? Effect::kPause
                        : keyword == "Hang" ? Effect::kHang
                        : keyword == "Crash" ? Effect::kCrash
                                             : Effect::kFail;
  }
  if (injection->effect == Effect::kFail) {
    std::string status;
    words >> status;
    // The status needs the 0x prefix and at least one character after it. "Fail next 0x80041002 2
    // 3" fails Next on connection 2 once three instances are delivered.
    if (status.size() < 3 || status.compare(0, 2, "0x") != 0) return false;
    injection->status = static_cast<HRESULT>(std::strtoul(status.c_str() + 2, nullptr, 16));
  }
  ParseWhere(words, injection);
  return true;
}

// The first injection of that effect that applies to the step's call, or null.
const Injection* FindInjection(const Fixture& fixture, Effect effect, Step step, unsigned connection,
                               unsigned delivered) {
  for (const Injection& injection : fixture.injections) {
    if (injection.effect != effect || injection.step != step) continue;
    if (injection.connection != 0 && injection.connection != connection) continue;
    // With after = 3, calls that have 0, 1 or 2 instances delivered pass by, and the one with 3
    // matches, as does a later one. Other steps ignore both numbers.
    if (step == Step::kNext && delivered < injection.after) continue;
    return &injection;
  }
  return nullptr;
}

bool ParseLine(const std::string& line, Fixture* fixture) {
  std::istringstream words(line);
  std::string keyword;
  // Blank lines and lines starting with # count as understood, so LoadFixture reports no problem
  // for them.
  if (!(words >> keyword) || keyword[0] == '#') return true;
  if (keyword == "DeviceMemoryAddress") {
    std::string start;
    if (!(words >> start)) return false;
    fixture->deviceMemory.push_back(Instance{Widen(start), std::wstring()});
    return true;
  }
  if (keyword == "DeviceMemoryAddressSeries") {
    // The three numbers are read as decimal straight into the fixture, so a second series line
    // replaces the first instead of adding to it.
    DeviceMemorySeries& series = fixture->deviceMemorySeries;
    return static_cast<bool>(words >> series.first >> series.step >> series.count);
  }
  if (keyword == "PhysicalMemory") {
    std::string capacity, type;
    if (!(words >> capacity >> type)) return false;
    fixture->physicalMemory.push_back(Instance{Widen(capacity), Widen(type)});
    return true;
  }
  if (keyword == "Fail" || keyword == "NullEnumerator" || keyword == "NullInstance" || keyword == "Pause" ||
      keyword == "Hang" || keyword == "Crash") {
    // Filled in locally and added only after it parses, so a malformed line leaves no half-made
    // injection behind. File order is kept, and it decides which of several matching injections
    // wins.
    Injection injection;
    if (!ParseInjection(keyword, words, &injection)) return false;
    fixture->injections.push_back(injection);
    return true;
  }
  return false;
}

}  // namespace

Fixture LoadFixture() {
  Fixture fixture;
  const std::wstring path = PathFrom(L"TVKDMA_WMI_FIXTURE");
  const HANDLE file = path.empty() ? INVALID_HANDLE_VALUE
                                   : CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    // An unset variable ends here too, with empty quotes in the message. The caller then gets an
    // empty fixture: no instances and no injections.
    Problem("fixture unreadable: '" + Narrow(path) + "'");
    return fixture;
  }
  std::string text;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) text.append(buffer, got);
  CloseHandle(file);
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // getline stops at the line feed, so a file with Windows line ends would otherwise leave a
    // carriage return on the last word.
    if (!line.empty() && line[line.size() - 1] == '\r') line.erase(line.size() - 1);
    // A bad line is reported and skipped; the lines after it still load.
    if (!ParseLine(line, &fixture)) Problem("fixture line not understood: '" + line + "'");
  }
  return fixture;
}

HRESULT InjectedStatus(const Fixture& fixture, Step step, unsigned connection, unsigned delivered) {
  const Injection* injection = FindInjection(fixture, Effect::kFail, step, connection, delivered);
  // S_OK stands for "nothing injected", so a Fail line with status 0x0 has no effect.
  return injection == nullptr ? S_OK : injection->status;
}

bool InjectsNullEnumerator(const Fixture& fixture, unsigned connection) {
  return FindInjection(fixture, Effect::kNullEnumerator, Step::kQuery, connection, 0) != nullptr;
}

bool InjectsNullInstance(const Fixture& fixture, unsigned connection, unsigned delivered) {
  return FindInjection(fixture, Effect::kNullInstance, Step::kNext, connection, delivered) != nullptr;
}

void PauseIfAsked(const Fixture& fixture, Step step, unsigned connection, unsigned delivered) {
  const std::string where = StepName(step) + " " + std::to_string(connection);
  if (FindInjection(fixture, Effect::kCrash, step, connection, delivered) != nullptr) {
    // Traced before the exception is raised, since nothing after it runs if the process ends.
    Trace("crash at " + where);
    RaiseException(EXCEPTION_ACCESS_VIOLATION, EXCEPTION_NONCONTINUABLE, 0, nullptr);
  }
  if (FindInjection(fixture, Effect::kHang, step, connection, delivered) != nullptr) {
    Trace("hang at " + where);
    // After the sleep, control goes on to the pause check, so one call can both hang and pause.
    Sleep(kHangMs);
  }
  if (FindInjection(fixture, Effect::kPause, step, connection, delivered) == nullptr) return;
  const std::wstring paused = PathFrom(L"TVKDMA_WMI_PAUSED");
  const std::wstring resume = PathFrom(L"TVKDMA_WMI_RESUME");
  if (paused.empty() || resume.empty()) {
    Problem("pause at " + where + " without TVKDMA_WMI_PAUSED and TVKDMA_WMI_RESUME");
    return;
  }
  AppendLine(paused, where);
  // The bound only keeps a broken test from hanging; a test resumes the double itself.
  const DWORD started = GetTickCount();
  while (GetFileAttributesW(resume.c_str()) == INVALID_FILE_ATTRIBUTES) {
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to 0x00000100
    // it gives 512 ms.
    if (GetTickCount() - started > 60000) {
      Problem("pause at " + where + " not resumed within 60 s");
      return;
    }
    Sleep(20);
  }
}

unsigned NextConnection() {
  const std::wstring count = Environment(L"TVKDMA_WMI_CONNECTION");
  // An unset variable converts to 0, so the first connection is number 1 and never 0, the value
  // that means every connection in an injection. Kept in the environment, the count outlasts an
  // unload of this module.
  const unsigned connection = static_cast<unsigned>(std::wcstoul(count.c_str(), nullptr, 10)) + 1;
  SetEnvironmentVariableW(L"TVKDMA_WMI_CONNECTION", std::to_wstring(connection).c_str());
  return connection;
}

void Trace(const std::string& line) {
  const std::wstring path = PathFrom(L"TVKDMA_WMI_TRACE");
  if (!path.empty()) AppendLine(path, line);
}

void Problem(const std::string& line) {
  const std::string text = "wmi double: " + line;
  const std::wstring path = PathFrom(L"TVKDMA_WMI_LEAK_REPORT");
  if (path.empty()) {
    const std::string withEnd = text + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), withEnd.data(), static_cast<DWORD>(withEnd.size()), &written,
              nullptr);
  } else {
    AppendLine(path, text);
  }
  // The trace gets the problem too, so it shows where the problem fell among the other events.
  Trace("problem " + line);
}

std::string Narrow(const std::wstring& text) {
  std::string narrow;
  // ASCII is kept as it is and each other UTF-16 unit becomes one "?", so a surrogate pair gives
  // two.
  for (wchar_t c : text) narrow += (c < 0x80) ? static_cast<char>(c) : '?';
  return narrow;
}

std::string Hex(HRESULT status) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%08lx", static_cast<unsigned long>(status));
  return buffer;
}

const char* KindName(Kind kind) {
  // The names stand in the order of Kind, and kCount has none, so it must not be passed.
  static const char* const kNames[] = {"IWbemLocator", "IWbemServices", "IEnumWbemClassObject",
                                       "IWbemClassObject", "IClassFactory lock"};
  return kNames[static_cast<int>(kind)];
}

void CountCreated(Kind kind) { InterlockedIncrement(&g_alive[static_cast<int>(kind)]); }

void CountReleased(Kind kind) {
  InterlockedDecrement(&g_alive[static_cast<int>(kind)]);
  // Server locks are counted but not traced, as they are not objects.
  if (kind != Kind::kServerLock) Trace(std::string("release ") + KindName(kind));
}

bool NothingAlive() {
  for (LONG alive : g_alive) {
    if (alive != 0) return false;
  }
  return true;
}

void ReportUnreleased() {
  // The same leak is told once, whether it is seen at the end of the apartment or at unload.
  static LONG reported[static_cast<int>(Kind::kCount)] = {};
  for (int i = 0; i < static_cast<int>(Kind::kCount); ++i) {
    // Compares with the count last seen. Two live enumerators are reported once; if a later call
    // finds one, that is reported as 1. A fall to 0 is stored without a message, so a new leak of
    // that kind is told again.
    if (g_alive[i] != reported[i]) {
      reported[i] = g_alive[i];
      if (g_alive[i] == 0) continue;
      Problem("unreleased " + std::to_string(g_alive[i]) + " " + KindName(static_cast<Kind>(i)));
    }
  }
}

}  // namespace wmi_double

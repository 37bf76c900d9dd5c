/*
 * Checks how the command line of the run for installers is parsed, with one table row for each
 * command line. A row gives the arguments and either the command they must yield, with its options
 * and path, or nothing where the line must be refused. The loop parses each row and compares the
 * fields that matter for the command found.
 */
#include <doctest/doctest.h>

#include <optional>
#include <string>
#include <vector>

#include "unattended/run/unattended_arguments.h"
#include "unattended_test_support.h"

namespace tvkdma {
namespace {

using testing::Narrow;
using testing::WideArguments;

constexpr bool kYes = true, kNo = false;

TEST_CASE("the command line of the run for installers") {
  // The two flags are compared for Run alone; in the rows for Usage, Summary and refused lines
  // they are fillers. A null path means that the parser must give none.
  struct Case {
    std::vector<std::wstring> arguments;
    std::optional<UnattendedCommand> command;  // nothing: not understood
    bool autoUpdate, onlyIfOverlap;
    const wchar_t* path;  // the log or the folder
  };
  // Naming neither option turns both on, and /log does not count as naming one: with /log and a
  // file both are on, with -AutoUpdate added just that one is. The switches /log and /summary
  // match in any letter case, the two options in their exact case.
  const Case cases[] = {
      // None of the options: both.
      {{}, UnattendedCommand::Run, kYes, kYes, nullptr},
      {{L"/log", L"C:\\logs\\x.log"}, UnattendedCommand::Run, kYes, kYes, L"C:\\logs\\x.log"},
      {{L"-AutoUpdate"}, UnattendedCommand::Run, kYes, kNo, nullptr},
      {{L"-AutoUpdateOnlyIfOverlap"}, UnattendedCommand::Run, kNo, kYes, nullptr},
      // Any order, /log in any letter case, an option repeated, FILE holding what cmd would split at.
      {{L"-AutoUpdateOnlyIfOverlap", L"/LOG", L"R&D logs\\%x%!.log", L"-AutoUpdate"},
       UnattendedCommand::Run, kYes, kYes, L"R&D logs\\%x%!.log"},
      {{L"-AutoUpdate", L"-AutoUpdate", L"/Log", L"x"}, UnattendedCommand::Run, kYes, kNo, L"x"},
      {{L"/log", L"\\\\server\\IT logs\\x.log"}, UnattendedCommand::Run, kYes, kYes, L"\\\\server\\IT logs\\x.log"},
      // /? alone: the usage text.
      {{L"/?"}, UnattendedCommand::Usage, kNo, kNo, nullptr},
      {{L"/?", L"-AutoUpdate"}, std::nullopt, kNo, kNo, nullptr},
      {{L"-AutoUpdate", L"/?"}, std::nullopt, kNo, kNo, nullptr},
      // /summary FOLDER, alone.
      {{L"/summary", L"\\\\server\\IT logs"}, UnattendedCommand::Summary, kNo, kNo, L"\\\\server\\IT logs"},
      {{L"/SUMMARY", L"logs"}, UnattendedCommand::Summary, kNo, kNo, L"logs"},
      {{L"/summary"}, std::nullopt, kNo, kNo, nullptr},
      {{L"/summary", L""}, std::nullopt, kNo, kNo, nullptr},
      {{L"/summary", L"-AutoUpdate"}, std::nullopt, kNo, kNo, nullptr},
      {{L"/summary", L"a", L"b"}, std::nullopt, kNo, kNo, nullptr},
      {{L"-AutoUpdate", L"/summary", L"a"}, std::nullopt, kNo, kNo, nullptr},
      // /log: once, with a FILE that is not empty and does not begin as an option or a switch.
      {{L"/log"}, std::nullopt, kNo, kNo, nullptr},
      {{L"/log", L""}, std::nullopt, kNo, kNo, nullptr},
      {{L"/log", L"-AutoUpdateOnlyIfOverlap"}, std::nullopt, kNo, kNo, nullptr},
      {{L"/log", L"-x.log"}, std::nullopt, kNo, kNo, nullptr},
      {{L"/log", L"/x.log"}, std::nullopt, kNo, kNo, nullptr},
      {{L"/log", L"/log"}, std::nullopt, kNo, kNo, nullptr},
      {{L"/log", L"a.log", L"/log", L"b.log"}, std::nullopt, kNo, kNo, nullptr},
      {{L"/log", L"a.log", L"/LOG", L"a.log"}, std::nullopt, kNo, kNo, nullptr},
      // Anything else, an empty argument and look-alikes of the options included.
      {{L""}, std::nullopt, kNo, kNo, nullptr},
      {{L"-AutoUpdate", L""}, std::nullopt, kNo, kNo, nullptr},
      {{L"-autoupdate"}, std::nullopt, kNo, kNo, nullptr},
      {{L"-AutoUpdate="}, std::nullopt, kNo, kNo, nullptr},
      {{L"/AutoUpdate"}, std::nullopt, kNo, kNo, nullptr},
      {{L"\u2212AutoUpdate"}, std::nullopt, kNo, kNo, nullptr},       // minus sign
      {{L"\uFF0DAutoUpdateOnlyIfOverlap"}, std::nullopt, kNo, kNo, nullptr},  // fullwidth hyphen
      {{L"-AutoUpd\u00E4te"}, std::nullopt, kNo, kNo, nullptr},
      {{L"\uFF0Flog", L"x.log"}, std::nullopt, kNo, kNo, nullptr},    // fullwidth solidus
      {{L"/l\u00F6g", L"x.log"}, std::nullopt, kNo, kNo, nullptr},
      {{L"/logx", L"x.log"}, std::nullopt, kNo, kNo, nullptr},
      {{L"log", L"x.log"}, std::nullopt, kNo, kNo, nullptr},
      {{L"x.log"}, std::nullopt, kNo, kNo, nullptr},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::wstring& argument : c.arguments) shown += "[" + Narrow(argument) + "]";
    CAPTURE(shown);
    // A named object, so that the strings are still there when the parsed pointers are read
    // further down.
    const WideArguments arguments(c.arguments);
    const std::optional<UnattendedArguments> parsed = ParseUnattendedArguments(arguments.get());
    // Stops the test on a mismatch, so that *c.command below is not read from an empty optional.
    REQUIRE(parsed.has_value() == c.command.has_value());
    if (!parsed) continue;
    CHECK(parsed->command == *c.command);
    // Summary carries its path in folder; for Run and Usage it is log that is looked at, so the
    // usage row also checks that no log was set.
    const wchar_t* path = parsed->command == UnattendedCommand::Summary ? parsed->folder : parsed->log;
    // Compares presence first. The text is compared just when both pointers are set, because CHECK
    // goes on after a failure and building a std::wstring from a null pointer is undefined.
    CHECK((path == nullptr) == (c.path == nullptr));
    if (path != nullptr && c.path != nullptr) CHECK(std::wstring(path) == c.path);
    if (parsed->command == UnattendedCommand::Run) {
      CHECK(parsed->options.autoUpdate == c.autoUpdate);
      CHECK(parsed->options.autoUpdateOnlyIfOverlap == c.onlyIfOverlap);
    }
  }
}

}  // namespace
}  // namespace tvkdma

#include "unattended/run/unattended_arguments.h"

#include <cwchar>

namespace tvkdma {
namespace {

// Only ASCII letters are folded: a fullwidth or accented look-alike stays what it is.
wchar_t AsciiLower(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

bool EqualsIgnoringAsciiCase(const wchar_t* text, const wchar_t* lowerCase) {
  for (; *text != L'\0' && *lowerCase != L'\0'; ++text, ++lowerCase) {
    if (AsciiLower(*text) != *lowerCase) return false;
  }
  return *text == *lowerCase;
}

// A FILE or FOLDER: not empty, and not something that begins as an option or a switch does.
bool IsPathArgument(const wchar_t* text) { return text[0] != L'\0' && text[0] != L'-' && text[0] != L'/'; }

}  // namespace

std::optional<UnattendedArguments> ParseUnattendedArguments(Arguments arguments) {
  UnattendedArguments parsed;
  const wchar_t* const* values = arguments.values;
  if (arguments.count >= 1 && std::wcscmp(values[0], L"/?") == 0) {
    if (arguments.count != 1) return std::nullopt;
    parsed.command = UnattendedCommand::Usage;
    return parsed;
  }
  if (arguments.count >= 1 && EqualsIgnoringAsciiCase(values[0], L"/summary")) {
    if (arguments.count != 2 || !IsPathArgument(values[1])) return std::nullopt;
    parsed.command = UnattendedCommand::Summary;
    parsed.folder = values[1];
    return parsed;
  }
  bool optionGiven = false;
  for (std::size_t i = 0; i < arguments.count; ++i) {
    const wchar_t* argument = values[i];
    if (SetRunOption(argument, parsed.options)) {
      optionGiven = true;
    } else if (EqualsIgnoringAsciiCase(argument, L"/log")) {
      if (parsed.log != nullptr || i + 1 == arguments.count || !IsPathArgument(values[i + 1])) return std::nullopt;
      parsed.log = values[++i];
    } else {
      return std::nullopt;
    }
  }
  if (!optionGiven) {
    parsed.options.autoUpdate = true;
    parsed.options.autoUpdateOnlyIfOverlap = true;
  }
  return parsed;
}

}  // namespace tvkdma

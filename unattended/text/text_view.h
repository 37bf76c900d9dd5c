// Parts of a text without the checks that throw: the program is built without exceptions, and
// std::string_view::substr would bring in the library's throwing code.
#ifndef TVKDMA_UNATTENDED_TEXT_TEXT_VIEW_H_
#define TVKDMA_UNATTENDED_TEXT_TEXT_VIEW_H_

#include <cstddef>
#include <string_view>

namespace tvkdma {

// The first `count` characters of `text`, or all of it when it is shorter.
inline std::string_view Head(std::string_view text, std::size_t count) {
  return std::string_view(text.data(), count < text.size() ? count : text.size());
}

// `text` from `position` on; empty when it is shorter.
inline std::string_view From(std::string_view text, std::size_t position) {
  return position < text.size() ? std::string_view(text.data() + position, text.size() - position) : std::string_view();
}

inline bool StartsWith(std::string_view text, std::string_view prefix) { return Head(text, prefix.size()) == prefix; }

// Takes `prefix` off the front of `text` when it is there.
inline bool TakePrefix(std::string_view& text, std::string_view prefix) {
  if (!StartsWith(text, prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

}  // namespace tvkdma

#endif  // TVKDMA_UNATTENDED_TEXT_TEXT_VIEW_H_

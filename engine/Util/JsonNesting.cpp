/*
 * Scans the text once, without recursion, and counts open brackets and braces.
 */
#include "engine/Util/JsonNesting.h"

namespace engine::util {

std::optional<std::string> JsonNesting::Check(std::string_view text, int maxDepth) {
  int depth = 0;
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char c = text[i];
    if (c == '"') {
      // Skipping the character after a backslash keeps an escaped quote from ending the string.
      for (++i; i < n && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
    } else if (c == '/' && i + 1 < n && text[i + 1] == '/') {
      while (i < n && text[i] != '\n') ++i;
    } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
      i += 2;
      while (i + 1 < n && !(text[i] == '*' && text[i + 1] == '/')) ++i;
      ++i;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) {
        std::string why = "nested deeper than ";
        why += std::to_string(maxDepth);
        why += " levels (at byte ";
        why += std::to_string(i);
        why += ')';
        return why;
      }
    } else if (c == ']' || c == '}') {
      // A stray closer cannot push the depth below zero and so make room for deeper nesting later.
      if (depth > 0) --depth;
    }
  }
  return std::nullopt;
}

}  // namespace engine::util

/*
 * Judges a path by its text alone, never by the disk, and joins it to the root only once it has
 * passed every test.
 */
#include "engine/Resources/ContentPath.h"

namespace engine {

bool ContentPath::IsConfined(std::string_view rel, std::string* why) {
  auto fail = [&](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  if (rel.empty()) return fail("the path is empty");
  if (rel.find('\0') != std::string_view::npos) return fail("the path contains a NUL byte");
  if (rel.find('\\') != std::string_view::npos) return fail("the path contains a backslash");
  if (rel.front() == '/') return fail("the path is absolute");
  // Matches two dots anywhere, not just as a whole segment, so a name such as "a..b" is refused
  // too.
  if (rel.find("..") != std::string_view::npos) return fail("the path contains \"..\"");
  return true;
}

std::optional<std::filesystem::path> ContentPath::Resolve(const std::filesystem::path& root,
                                                          std::string_view rel, std::string* why) {
  if (!IsConfined(rel, why)) return std::nullopt;
  return root / std::filesystem::path(std::string(rel));
}

}  // namespace engine

#pragma once
// Confinement of data-built paths to their root: a name with "..", an absolute path, a
// backslash or a NUL byte is refused, so that no resource, scene or template name read from
// data can reach outside the content root.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class ContentPath {
 public:
  // True when `rel` is a non-empty relative path that stays under its root; otherwise `why`
  // (if given) says what is wrong with it.
  static bool IsConfined(std::string_view rel, std::string* why = nullptr);
  // root / rel when `rel` is confined.
  static std::optional<std::filesystem::path> Resolve(const std::filesystem::path& root, std::string_view rel,
                                                      std::string* why = nullptr);
};

}  // namespace engine

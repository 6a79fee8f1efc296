#pragma once
// Random (version 4) GUIDs in their 36-character text form: 32 lower-case hex digits in
// groups 8-4-4-4-12 joined by hyphens. Drawn from the cryptographic source.
#include <string>
#include <string_view>

namespace engine::util {

class Guid {
 public:
  static std::string NewText();
  // True for the 36-character form (either case).
  static bool IsText(std::string_view text);
};

}  // namespace engine::util

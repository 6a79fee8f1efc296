#pragma once
#include <string>

namespace KT::Util {

// Digits-only test of table and server texts.
class RegexHelper {
 public:
  // False for empty text; true when every character is 0-9.
  static bool isWholeNumber(const std::string& text);
};

}  // namespace KT::Util

#include "game/core/KT/Util/RegexHelper.h"

#include <regex>

namespace KT::Util {

bool RegexHelper::isWholeNumber(const std::string& text) {
  if (text.empty()) return false;
  static const std::regex digits("^[0-9]*$");
  return std::regex_match(text, digits);
}

}  // namespace KT::Util

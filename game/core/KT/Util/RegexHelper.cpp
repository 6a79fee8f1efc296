/*
 * Accepts unsigned ASCII digits of whatever length: "007" passes, "-1" and "1.5" fail.
 */
#include "game/core/KT/Util/RegexHelper.h"

namespace KT::Util {

bool RegexHelper::isWholeNumber(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace KT::Util

/*
 * Sorts code points into wide and narrow by fixed ranges and scales the matching advance by the
 * font size.
 */
#include "engine/UI/FontMetrics.h"

namespace engine {

bool FontMetrics::IsWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

float FontMetrics::Advance(char32_t c, float fontSize) {
  if (c < 0x20 || c == 0x7F) return 0.0f;
  // At size 20, U+4E00 is wide and advances 20, while U+0041 advances 10.
  return (IsWide(c) ? WIDE_ADVANCE : NARROW_ADVANCE) * fontSize;
}

}  // namespace engine

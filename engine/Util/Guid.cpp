/*
 * Makes identifiers from 16 random bytes and checks the shape of such text.
 */
#include "engine/Util/Guid.h"

#include <cctype>

#include "engine/Util/SecureRandom.h"

namespace engine::util {

std::string Guid::NewText() {
  Bytes b = SecureRandom::Generate(16);
  // Just the high nibble is replaced, so the third group starts with 4; the variant bits below
  // make the fourth start with 8, 9, a or b.
  b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
  b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
  static const char* hex = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
    out += hex[b[i] >> 4];
    out += hex[b[i] & 15];
  }
  return out;
}

bool Guid::IsText(std::string_view text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < 36; ++i) {
    // Version and variant digits are not checked here.
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

}  // namespace engine::util

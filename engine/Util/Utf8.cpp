/*
 * Converts between UTF-8 and code points. One strict decoder serves decoding, sanitising and
 * validation, so the three agree on what is malformed. Encoding makes its own range check, since
 * its input can hold any 32-bit value.
 */
#include "engine/Util/Utf8.h"

namespace engine::util {

namespace {
// Decodes one code point at `i`, advancing it; returns REPLACEMENT for a malformed
// sequence and advances past the maximal bad subsequence only (at least one byte).
char32_t Next(std::string_view s, std::size_t& i) {
  auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = b(i);
  if (c < 0x80) {
    ++i;
    return c;
  }
  int need;
  char32_t cp;
  // These limits apply to the second byte; later ones span 80 to BF. Narrowing them refuses
  // over-long and out-of-range forms at the earliest byte.
  unsigned char lo = 0x80, hi = 0xBF;
  // C0 and C1 could start only over-long forms, so two-byte leads begin at C2.
  if (c >= 0xC2 && c <= 0xDF) {
    need = 1;
    cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    need = 2;
    cp = c & 0x0F;
    // E0 followed by a byte below A0 would encode a value under U+0800, which fits in two bytes.
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;  // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    need = 3;
    cp = c & 0x07;
    // F0 with less than 90 would fall under U+10000, and F4 with more than 8F would pass U+10FFFF.
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    ++i;
    return Utf8::REPLACEMENT;
  }
  std::size_t j = i + 1;
  for (int k = 0; k < need; ++k, ++j) {
    if (j >= s.size()) {
      i = j;
      return Utf8::REPLACEMENT;
    }
    unsigned char t = b(j);
    unsigned char l = k == 0 ? lo : 0x80, h = k == 0 ? hi : 0xBF;
    if (t < l || t > h) {
      // The offending byte is not consumed, as it may start a character: E2 82 41 gives one U+FFFD
      // and then "A".
      i = j;
      return Utf8::REPLACEMENT;
    }
    // E2 82 AC builds 0x2, then 0x82, then 0x20AC.
    cp = (cp << 6) | (t & 0x3F);
  }
  i = j;
  return cp;
}
}  // namespace

std::u32string Utf8::Decode(std::string_view bytes) {
  std::u32string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) out += Next(bytes, i);
  return out;
}

void Utf8::Append(std::string& out, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = REPLACEMENT;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string Utf8::Encode(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) Append(out, c);
  return out;
}

std::string Utf8::Sanitize(std::string_view bytes) { return Encode(Decode(bytes)); }

bool Utf8::IsValid(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    std::size_t start = i;
    char32_t c = Next(bytes, i);
    // The input may hold a properly encoded U+FFFD, the bytes EF BF BD; a replacement that came
    // from other bytes marks an error.
    if (c == REPLACEMENT && !(i - start == 3 && bytes.substr(start, 3) == "\xEF\xBF\xBD")) return false;
  }
  return true;
}

}  // namespace engine::util

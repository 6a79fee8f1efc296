/*
 * Turns one line of UTF-8 into joined, visually ordered text by passing it through fribidi's
 * stages. Dropping diacritics and replacing digits come first, because the type, bracket, level
 * and joining arrays are all indexed by position in the filtered text. Each stage fills an array
 * that a later one reads, so their order matters.
 */
#include "engine/Util/ArabicShaper.h"

#include <fribidi.h>

#include <vector>

#include "engine/Util/Utf8.h"

namespace engine::util {

namespace {
bool IsTashkeel(char32_t c) { return (c >= 0x064B && c <= 0x065F) || c == 0x0670; }
}  // namespace

std::string ArabicShaper::FixLine(std::string_view line, const Options& options) {
  std::u32string in = Utf8::Decode(line);
  std::vector<FriBidiChar> text;
  text.reserve(in.size());
  for (char32_t c : in) {
    if (!options.showTashkeel && IsTashkeel(c)) continue;
    // The digit keeps its distance from zero: "7" (U+0037) becomes U+0667.
    if (options.useHinduNumbers && c >= U'0' && c <= U'9') c = 0x0660 + (c - U'0');
    text.push_back(static_cast<FriBidiChar>(c));
  }
  if (text.empty()) return {};
  auto len = static_cast<FriBidiStrIndex>(text.size());
  std::vector<FriBidiCharType> types(text.size());
  std::vector<FriBidiBracketType> brackets(text.size());
  std::vector<FriBidiLevel> levels(text.size());
  std::vector<FriBidiArabicProp> joining(text.size());
  fribidi_get_bidi_types(text.data(), len, types.data());
  fribidi_get_bracket_types(text.data(), len, types.data(), brackets.data());
  // ON lets fribidi take the direction from the text's first strong character; the call writes the
  // resolved direction back into `base`, which the reordering below needs.
  FriBidiParType base = FRIBIDI_PAR_ON;
  if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base, levels.data())) {
    // The fallback is the line as it came in, with no diacritics dropped and no digits replaced.
    return std::string(line);
  }
  fribidi_get_joining_types(text.data(), len, joining.data());
  fribidi_join_arabic(types.data(), len, levels.data(), joining.data());
  FriBidiFlags flags =
      FRIBIDI_FLAG_SHAPE_MIRRORING | FRIBIDI_FLAG_SHAPE_ARAB_PRES | FRIBIDI_FLAG_SHAPE_ARAB_LIGA;
  fribidi_shape(flags, levels.data(), len, joining.data(), text.data());
  FriBidiFlags reorder = options.combineTashkeel ? FRIBIDI_FLAG_REORDER_NSM : 0;
  if (!fribidi_reorder_line(reorder, types.data(), len, 0, base, levels.data(), text.data(), nullptr)) {
    return std::string(line);
  }
  std::u32string out;
  out.reserve(text.size());
  // Ligatures leave zero-width fillers behind; drop them.
  for (FriBidiChar c : text) {
    // A U+FEFF or U+200B that was already in the input goes too.
    if (c == 0xFEFF || c == 0x200B) continue;
    out += static_cast<char32_t>(c);
  }
  return Utf8::Encode(out);
}

}  // namespace engine::util

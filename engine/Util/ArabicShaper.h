#pragma once
// Arabic shaping back end over fribidi: one line of UTF-8 text in logical order becomes its
// joined presentation forms (with lam-alef ligatures) in visual order, ready for a text
// renderer that lays glyphs out left to right and does not join letters. The caller decides
// whether diacritics stay and whether digits become Arabic-Indic ones.
#include <string>
#include <string_view>

namespace engine::util {

class ArabicShaper {
 public:
  struct Options {
    bool showTashkeel = false;     // keep the diacritics (harakat); else they are dropped
    bool combineTashkeel = false;  // keep each kept diacritic right after its letter in visual order
    bool useHinduNumbers = false;  // 0-9 become U+0660-U+0669
  };

  // No line breaks expected; the caller splits lines.
  static std::string FixLine(std::string_view line, const Options& options);
};

}  // namespace engine::util

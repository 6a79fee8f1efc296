#pragma once
// Prepares Arabic text for the UI text component, which lays glyphs out left to right and does
// not join letters: Fix shapes text line by line into joined presentation forms in visual
// order; FixText, on a device whose language is Arabic, also reverses the lines the text
// wraps into so that a paragraph reads from top to bottom. Static; the shaper options it sets
// stay set for later calls of the same run.
#include <string>
#include <string_view>

namespace engine {
class Text;
}

namespace Vanto {

class ArabicFixer {
 public:
  // Lines a paragraph may wrap into in FixText; later lines are dropped (logged).
  static constexpr int MAX_LINES = 30;

  static std::string Fix(std::string_view text);
  static std::string Fix(std::string_view text, bool showTashkeel, bool useHinduNumbers);
  static std::string Fix(std::string_view text, bool showTashkeel, bool combineTashkeel,
                         bool useHinduNumbers);
  // rtl: the whole text is Arabic. Otherwise words whose middle character is a cased letter
  // (Latin, Greek, Cyrillic) stay as they are, and the runs of other words between them are
  // shaped on their own; an empty word (two spaces in a row) belongs to the runs.
  static std::string Fix(std::string_view text, bool rtl);

  // Sets the text's content; when the system language is Arabic, shaped and with each
  // paragraph's laid-out lines in reverse order, aligned to the upper right.
  static void FixText(engine::Text* text, const std::string& content);
  // Makes the run's shaping options; called by the run's start.
  static void StartRun();
};

}  // namespace Vanto

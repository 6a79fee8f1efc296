#pragma once
// Lays out a text with the fixed font metrics: rich-text markup, line breaking, alignment,
// truncation, and the results the game and tests read (lines with their first character,
// per-character cursor positions, and a quad per visible glyph). Text components own one and
// refill it when the text, its settings or its rect change. Coordinates are the local space of
// the text's rect (y up).
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/UI/TextAnchor.h"

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextGenerationSettings {
  float fontSize = 14.0f;
  float lineSpacing = 1.0f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  // The rect to fill: lower left corner and size.
  glm::vec2 rectMin{0.0f};
  glm::vec2 rectSize{0.0f};
  glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
};

// One character of the source text (markup included, with zero width).
struct UICharInfo {
  glm::vec2 cursorPos{0.0f};  // left edge, at the top of its line
  float charWidth = 0.0f;
  int byteIndex = 0;          // offset of the character in the UTF-8 text
};

struct UILineInfo {
  int startCharIdx = 0;   // index into characters
  int startByte = 0;      // offset into the UTF-8 text
  float height = 0.0f;
  float topY = 0.0f;
};

struct TextQuad {
  glm::vec2 min{0.0f}, max{0.0f};
  glm::vec4 color{1.0f};
  int charIndex = 0;
};

class TextGenerator {
 public:
  void Populate(std::string_view text, const TextGenerationSettings& settings);

  const std::vector<UILineInfo>& lines() const { return lines_; }
  const std::vector<UICharInfo>& characters() const { return chars_; }
  const std::vector<TextQuad>& quads() const { return quads_; }
  int lineCount() const { return static_cast<int>(lines_.size()); }
  int characterCount() const { return static_cast<int>(chars_.size()); }
  // Height of the laid-out lines, truncation aside.
  float fullHeight() const { return fullHeight_; }
  // Widest laid-out line.
  float widestLine() const { return widest_; }

  // Width of the widest line when nothing wraps.
  static float PreferredWidth(std::string_view text, const TextGenerationSettings& settings);
  // Height of the text wrapped to `settings.rectSize.x`, nothing truncated.
  static float PreferredHeight(std::string_view text, const TextGenerationSettings& settings);
  // The text without its markup.
  static std::string StripMarkup(std::string_view text);
  // Parses "#RRGGBB", "#RRGGBBAA" or a colour name; false when it is neither.
  static bool ParseColor(std::string_view s, glm::vec4& out);

 private:
  std::vector<UILineInfo> lines_;
  std::vector<UICharInfo> chars_;
  std::vector<TextQuad> quads_;
  float fullHeight_ = 0.0f;
  float widest_ = 0.0f;
};

}  // namespace engine

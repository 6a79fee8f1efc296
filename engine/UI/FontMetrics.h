#pragma once
// The one font the engine knows, with fixed metrics so that text layout is exact and the same
// on every machine: narrow glyphs advance half the font size, wide glyphs (CJK, Hangul, full
// width forms) the whole font size; a line is 1.2 font sizes high, with the baseline 0.25 font
// sizes above its bottom.
namespace engine {

class FontMetrics {
 public:
  static constexpr float NARROW_ADVANCE = 0.5f;
  static constexpr float WIDE_ADVANCE = 1.0f;
  static constexpr float LINE_HEIGHT = 1.2f;
  static constexpr float DESCENT = 0.25f;

  static bool IsWide(char32_t c);
  // Horizontal advance in canvas units; zero for control characters.
  static float Advance(char32_t c, float fontSize);
  static float LineHeight(float fontSize) { return LINE_HEIGHT * fontSize; }
};

}  // namespace engine

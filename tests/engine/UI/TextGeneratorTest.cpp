/*
 * Checks text measuring, line breaking and quad placement with round glyph widths, so the expected
 * values can be worked out by hand. The static calls measure without a generator, while Populate
 * fills the lines and quads that the other checks read. Populating the same generator again
 * replaces its earlier result.
 */
#include "engine/UI/TextGenerator.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
TextGenerationSettings Box(float w, float h, float fontSize = 20) {
  TextGenerationSettings s;
  s.fontSize = fontSize;  // narrow glyphs 10 wide, wide glyphs 20, lines 24 high
  s.rectMin = {0, 0};
  s.rectSize = {w, h};
  return s;
}
std::vector<int> Starts(const TextGenerator& g) {
  std::vector<int> v;
  for (const auto& l : g.lines()) v.push_back(l.startCharIdx);
  return v;
}
}  // namespace

TEST(TextGenerator, PreferredWidthIgnoresMarkupAndWrapping) {
  TextGenerationSettings s = Box(0, 0);
  EXPECT_FLOAT_EQ(TextGenerator::PreferredWidth("Hello world", s), 110);
  EXPECT_FLOAT_EQ(TextGenerator::PreferredWidth("<color=#ff0000>Hello</color> world", s), 110);
  EXPECT_FLOAT_EQ(TextGenerator::PreferredWidth("ab\nabcd  ", s), 40);  // trailing spaces hang
  EXPECT_FLOAT_EQ(TextGenerator::PreferredWidth("日本a", s), 50);
  EXPECT_FLOAT_EQ(TextGenerator::PreferredWidth("<colour=red>", s), 120);  // not a tag: literal
  s.richText = false;
  // With rich text off the tags count as ordinary text: 8 glyphs of 10.
  EXPECT_FLOAT_EQ(TextGenerator::PreferredWidth("<b>x</b>", s), 80);
  EXPECT_EQ(TextGenerator::StripMarkup("<color=red>a</color><b>b</b>"), "ab");
}

TEST(TextGenerator, BreaksLinesAtSpacesThenInsideLongWords) {
  struct Case {
    const char* text;
    float width;
    std::vector<int> starts;
  } cases[] = {
      {"aaa bbb ccc", 75, {0, 8}},
      {"abcdefghij", 45, {0, 4, 8}},
      {"ab\ncd", 100, {0, 3}},
      {"<color=red>aaa</color> bbb", 45, {0, 23}},
      {"日本語", 45, {0, 2}},
      {"", 45, {0}},
  };
  // Starts index the raw string, so an 11-character tag, aaa, an 8-character tag and a space put
  // bbb at 23. Wide characters count as one each, not as bytes, and empty text still has one line.
  for (const auto& c : cases) {
    TextGenerator g;
    TextGenerationSettings s = Box(c.width, 1000);
    g.Populate(c.text, s);
    EXPECT_EQ(Starts(g), c.starts) << c.text;
  }
  TextGenerator g;
  g.Populate("aaa bbb ccc", Box(75, 1000));
  // The space at the break is left out: 7 glyphs make 70.
  EXPECT_FLOAT_EQ(g.widestLine(), 70);
  EXPECT_FLOAT_EQ(TextGenerator::PreferredHeight("aaa bbb ccc", Box(75, 0)), 48);
}

TEST(TextGenerator, AlignsQuadsColoursThemAndTruncates) {
  TextGenerationSettings s = Box(200, 100);
  s.alignment = TextAnchor::MiddleCenter;
  s.color = {1, 1, 1, 1};
  TextGenerator g;
  g.Populate("a<color=#00ff0080>b</color>", s);
  ASSERT_EQ(g.quads().size(), 2u);
  // Two glyphs, 20 wide together, start at (200 - 20) / 2 = 90; one line spans 38 to 62 of 100.
  EXPECT_EQ(g.quads()[0].min, glm::vec2(90, 38));
  EXPECT_EQ(g.quads()[0].max, glm::vec2(100, 62));
  EXPECT_EQ(g.quads()[0].color, glm::vec4(1, 1, 1, 1));
  EXPECT_EQ(g.quads()[1].min.x, 100);
  // The 17 tag characters after a are counted, though they produce no quad.
  EXPECT_EQ(g.quads()[1].charIndex, 18);
  EXPECT_NEAR(g.quads()[1].color.a, 128.0 / 255, 1e-6);
  EXPECT_EQ(g.quads()[1].color.g, 1.0f);

  s = Box(200, 50);
  s.lineSpacing = 1.5f;
  g.Populate("a\nb\nc", s);
  EXPECT_EQ(g.lineCount(), 1);  // the second line would end at 24 + 36 > 50
  s.verticalOverflow = VerticalWrapMode::Overflow;
  g.Populate("a\nb\nc", s);
  ASSERT_EQ(g.lineCount(), 3);
  // y grows upward, so the third line starts two steps of 36 below the top edge at 50, outside the
  // box.
  EXPECT_FLOAT_EQ(g.lines()[2].topY, 50 - 72);
  EXPECT_FLOAT_EQ(g.fullHeight(), 24 + 2 * 36);
}

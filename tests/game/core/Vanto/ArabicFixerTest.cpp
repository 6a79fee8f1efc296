// Arabic text for the UI: shaping line by line, mixed-direction text, the shaper options, and
// the reversal of wrapped lines on an Arabic device (on the shipped text template).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/UI/Text.h"
#include "game/core/Vanto/ArabicFixer.h"
#include "support/LogCapture.h"
#include "support/ShippedContent.h"
#include "support/TestWorld.h"

using Vanto::ArabicFixer;

namespace {

// سلام in logical order, and its joined forms in visual order: meem, lam-alef, initial seen.
const std::string SALAM = "\u0633\u0644\u0627\u0645";
const std::string SALAM_SHAPED = "\uFEE1\uFEFC\uFEB3";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find('\n', start)) != std::string::npos; start = at + 1)
    out.push_back(text.substr(start, at - start));
  if (start < text.size()) out.push_back(text.substr(start));
  return out;
}

}  // namespace

TEST(ArabicFixer, ShapesLinesAndMixedTextAsATable) {
  testsupport::TestWorld world;
  struct Case {
    const char* name;
    std::string got, want;
  } cases[] = {
      {"pure Arabic", ArabicFixer::Fix(SALAM), SALAM_SHAPED},
      {"each line on its own", ArabicFixer::Fix(SALAM + "\n" + SALAM), SALAM_SHAPED + "\n" + SALAM_SHAPED},
      {"Hindi digits by default", ArabicFixer::Fix("12"), "\u0661\u0662"},
      {"Latin digits on request", ArabicFixer::Fix("12", false, false), "12"},
      {"non-Arabic unchanged", ArabicFixer::Fix("Score: 7 of 9", false, false), "Score: 7 of 9"},
      {"rtl shapes the whole", ArabicFixer::Fix(SALAM, true), SALAM_SHAPED},
      // Latin words stay in place with a space after each; the Arabic run before them is
      // shaped on its own (its trailing space goes to the visual start) and so is the digit
      // run after them.
      {"mixed with Latin and digits", ArabicFixer::Fix(SALAM + " Boltmere 2", false),
       " " + SALAM_SHAPED + "Boltmere \u0662 "},
      {"Latin only, word by word", ArabicFixer::Fix("Hello world", false), "Hello world "},
      // Two spaces in a row: the empty word joins the Arabic run.
      {"empty word", ArabicFixer::Fix(SALAM + "  ok", false), "  " + SALAM_SHAPED + "ok "},
      // Beh with a fatha: dropped without diacritics, kept before or after its letter.
      {"diacritics off", ArabicFixer::Fix("\u0628\u064E", false, false), "\uFE8F"},
      {"diacritics on", ArabicFixer::Fix("\u0628\u064E", true, false, false), "\u064E\uFE8F"},
      {"diacritics combined", ArabicFixer::Fix("\u0628\u064E", true, true, false), "\uFE8F\u064E"},
      // The combine option stays set for later calls.
      {"combine kept", ArabicFixer::Fix("\u0628\u064E", true, false), "\uFE8F\u064E"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
  ArabicFixer::Fix("", false, false, false);  // leave the options as a fresh run has them
}

namespace {

struct ShippedText {
  explicit ShippedText(const char* language)
      : world([language] {
          testsupport::TestWorld::Config config;
          config.overrides = {std::string("application.systemLanguage=") + language};
          return config;
        }()) {
    engine::GameObject* root = world.Instantiate("Prefabs/UI/ArabicText");
    if (root) label = root->GetTransform()->Find("Label")->GetGameObject()->GetComponent<engine::Text>();
  }
  testsupport::TestWorld world;
  testsupport::ShippedContent shipped;
  engine::Text* label = nullptr;
};

// Three words of salam and two of marhaba (مرحبا): each paragraph wraps in the narrow label.
const std::string MARHABA = "\u0645\u0631\u062D\u0628\u0627";

}  // namespace

TEST(ArabicFixer, FixTextOnAnArabicDeviceHoldsTheShapedLinesBottomFirst) {
  ShippedText shipped("Arabic");
  ASSERT_NE(shipped.label, nullptr);
  const std::string first = SALAM + " " + SALAM + " " + SALAM + " " + SALAM + " " + SALAM;
  const std::string second = MARHABA + " " + MARHABA + " " + MARHABA + " " + MARHABA;
  ArabicFixer::FixText(shipped.label, first + "\n" + second);
  EXPECT_EQ(shipped.label->alignment, engine::TextAnchor::UpperRight);

  // Each paragraph's laid-out lines come out in reverse: read back bottom-up they rebuild the
  // shaped paragraph exactly.
  std::vector<std::string> lines = Lines(shipped.label->GetText());
  auto rebuild = [](std::vector<std::string>::const_iterator from,
                    std::vector<std::string>::const_iterator to) {
    std::string out;
    for (auto it = to; it != from;) out += *--it;
    return out;
  };
  const std::string firstShaped = ArabicFixer::Fix(first, false, false);
  const std::string secondShaped = ArabicFixer::Fix(second, false, false);
  ASSERT_GE(lines.size(), 4u) << shipped.label->GetText();
  std::size_t split = 0;
  for (std::size_t n = 1; n < lines.size(); ++n) {
    if (rebuild(lines.begin(), lines.begin() + static_cast<long>(n)) == firstShaped) split = n;
  }
  ASSERT_GE(split, 2u) << "the first paragraph wraps into two or more lines, output first";
  EXPECT_EQ(rebuild(lines.begin() + static_cast<long>(split), lines.end()), secondShaped);
  EXPECT_NE(lines.front(), lines[split - 1]);
}

TEST(ArabicFixer, FixTextKeepsThirtyLinesOfAParagraph) {
  ShippedText shipped("Arabic");
  ASSERT_NE(shipped.label, nullptr);
  shipped.label->verticalOverflow = engine::VerticalWrapMode::Overflow;
  std::string paragraph;
  for (int i = 0; i < 40; ++i) paragraph += (i ? " " : "") + SALAM + SALAM + SALAM;  // one word a line
  testsupport::LogCapture log;
  ArabicFixer::FixText(shipped.label, paragraph);
  EXPECT_EQ(Lines(shipped.label->GetText()).size(), 30u);
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "only the first 30"));
}

TEST(ArabicFixer, FixTextElsewhereSetsTheContentAsItIs) {
  ShippedText shipped("English");
  ASSERT_NE(shipped.label, nullptr);
  const std::string content = SALAM + " " + SALAM + "\nsecond";
  ArabicFixer::FixText(shipped.label, content);
  EXPECT_EQ(shipped.label->GetText(), content);
  EXPECT_EQ(shipped.label->alignment, engine::TextAnchor::UpperLeft);
}

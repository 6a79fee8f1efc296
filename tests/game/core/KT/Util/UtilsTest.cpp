/*
 * Pins the edge cases of small helpers: text checks, an assert that throws, and wrappers that
 * accept empty functions and null pointers.
 */
#include "game/core/KT/Util/Utils.h"

#include <gtest/gtest.h>

#include "game/core/KT/Util/RegexHelper.h"

using KT::Util::Utils;

TEST(KTUtils, TextChecksTable) {
  struct Case {
    const char* text;
    bool json;
    bool whole;
  };
  // A leading space is enough to fail the JSON check. A whole number is digits only: leading zeros
  // pass, a sign or a letter does not.
  const Case cases[] = {
      {"", false, false}, {"{", false, false}, {"{}", true, false}, {"{\"a\":1}", true, false},
      {" {}", false, false}, {"007", false, true}, {"-1", false, false}, {"12a", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utils::checkJsonFormat(std::string(c.text)), c.json) << c.text;
    EXPECT_EQ(KT::Util::RegexHelper::isWholeNumber(c.text), c.whole) << c.text;
  }
  EXPECT_FALSE(Utils::checkJsonFormat(nullptr));
}

TEST(KTUtils, AssertThrowsWhenTheFlagIsTrue) {
  // The flag names the error condition, so true throws, the reverse of the standard assert.
  EXPECT_NO_THROW(Utils::Assert(false, "fine"));
  try {
    Utils::Assert(true, "player");
    FAIL();
  } catch (const KTException& e) {
    EXPECT_STREQ(e.what(), "obj is null.player");
  }
}

TEST(KTUtils, SafeHelpersToleratePointersToNothing) {
  std::function<void(int)> none;
  int got = 0;
  Utils::SafeInvoke(none, 1);
  Utils::SafeInvoke(std::function<void(int)>([&](int x) { got = x; }), 5);
  EXPECT_EQ(got, 5);
  EXPECT_EQ(Utils::SafeInvoke<int>(std::function<int()>()), 0);
  std::vector<int> list{1, 2};
  EXPECT_TRUE(Utils::inArray(2, &list));
  EXPECT_FALSE(Utils::inArray(2, static_cast<std::vector<int>*>(nullptr)));
  EXPECT_EQ(Utils::CloneArray<int>(nullptr), nullptr);
  EXPECT_EQ(*Utils::CloneArray(&list), list);
  std::vector<int> out;
  Utils::IEnumrableToList(&list, &out);
  // A null source neither clears nor extends the output, so the copy made one line earlier still
  // equals the list.
  Utils::IEnumrableToList<int>(static_cast<std::vector<int>*>(nullptr), &out);
  EXPECT_EQ(out, list);
  Utils::safeClear(&out);
  Utils::safeClear<int>(nullptr);
  EXPECT_TRUE(out.empty());
}

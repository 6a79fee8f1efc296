// Attribute readings, round tables and the props list codec.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/targets/RoundTarget.h"
#include "game/targets/TargetAttribs.h"
#include "game/targets/TargetData.h"
#include "game/targets/TargetOpenRigiBody.h"
#include "support/LogCapture.h"

// The test passes when flag & test equals test, not when the two merely overlap: 16 & 48 is 16, so
// 16 fails against 48, while 48 passes against 16. A test of 0 asks for no bits and passes for
// both flags tried, 0 and 255.
TEST(TargetAttriExt, CheckNeedsEveryBitOfTheTest) {
  struct Case {
    std::int32_t flag, test;
    bool expected;
  };
  const Case cases[] = {{0, 4, false}, {6, 4, true}, {16, 48, false}, {48, 16, true},
                        {0, 0, true},  {255, 0, true}, {72, 64, true}, {64, 72, false}};
  for (const Case& c : cases) EXPECT_EQ(TargetAttriExt::check(c.flag, c.test), c.expected) << c.flag << " " << c.test;
}

TEST(TargetAttriExt, DistanceLimitAndWholeValueReadings) {
  // The limit is the number formed by bits 16 and 32: 48 gives 3, 32 gives 2, 16 gives 1. Other
  // bits don't disturb it, as 64 and 48 | 2 show.
  EXPECT_EQ(TargetAttriExt::DistanceLimit(48), 3);
  EXPECT_EQ(TargetAttriExt::DistanceLimit(32), 2);
  EXPECT_EQ(TargetAttriExt::DistanceLimit(16), 1);
  EXPECT_EQ(TargetAttriExt::DistanceLimit(64), 0);
  EXPECT_EQ(TargetAttriExt::DistanceLimit(48 | 2), 3);
  // Only the ten plain values stop a shot, and never a penetrative one.
  for (int v : {0, 1, 2, 8, 16, 32, 48, 64, 128}) EXPECT_TRUE(TargetAttriExt::StopsArrow(v)) << v;
  // The whole value is compared, not its bits: 1 and 2 each stop a shot, yet their sum 3 does not.
  // In the same way 129 contains 128 but is not auto-play below.
  for (int v : {4, 6, 72, 129, 3}) EXPECT_FALSE(TargetAttriExt::StopsArrow(v)) << v;
  EXPECT_TRUE(TargetAttriExt::IsAutoPlay(128));
  EXPECT_FALSE(TargetAttriExt::IsAutoPlay(129));
  EXPECT_TRUE(TargetAttriExt::IsImmortal(0));
  EXPECT_FALSE(TargetAttriExt::IsImmortal(64));
}

TEST(RoundTarget, ReadsRoundsByGroupPosition) {
  using Map = std::map<std::int32_t, std::int32_t>;
  struct Case {
    const char* text;
    Map expected;
  };
  // The round is the group's position between the bars, counted from 0. An empty group still uses
  // up a number, so in "7||9" target 9 lands in round 2, and in "|5" target 5 lands in round 1.
  const Case cases[] = {{"7&8|9", {{7, 0}, {8, 0}, {9, 1}}},
                        {"7||9", {{7, 0}, {9, 2}}},
                        {"7|", {{7, 0}}},
                        {"", {}},
                        {"|5", {{5, 1}}}};
  for (const Case& c : cases) {
    const auto got = RoundTarget::GetRoundTargetDict(std::string(c.text));
    ASSERT_TRUE(got.has_value()) << c.text;
    EXPECT_EQ(*got, c.expected) << c.text;
  }
  // A null text is an empty table, not a failure; an absent result is kept for malformed text.
  const auto none = RoundTarget::GetRoundTargetDict(static_cast<const std::string*>(nullptr));
  ASSERT_TRUE(none.has_value());
  EXPECT_TRUE(none->empty());
}

// An empty group is allowed, but an empty id inside one is not. Nor is an id repeated across
// rounds, as in "7|7", a decimal or a space. One bad id rejects the whole text, and the single
// error quotes it.
TEST(RoundTarget, MalformedTextIsOneDataError) {
  for (const char* text : {"7&&8", "7&x|9", "7|7", "1.5", "7& 8"}) {
    testsupport::LogCapture log;
    EXPECT_FALSE(RoundTarget::GetRoundTargetDict(std::string(text)).has_value()) << text;
    EXPECT_EQ(log.Count(engine::LogType::Error, text), 1) << log.Text();
  }
}

TEST(TargetOpenRigiBody, ListsRoundTrip) {
  // The key stands before &, its values after it, split by semicolons. Entries without & give
  // nothing, and blank values are skipped, so five strings yield three entries in input order.
  const std::vector<std::string> lists = {"101&102;103", "", "7", "104&", "105&;106;;107"};
  const auto dict = TargetOpenRigiBody::GetTargetRigiBodyDict(lists);
  ASSERT_EQ(dict.size(), 3u);
  EXPECT_EQ(dict[0].first, 101);
  EXPECT_EQ(dict[0].second, (std::vector<std::int32_t>{102, 103}));
  EXPECT_TRUE(dict[1].second.empty());  // "104&": the key with an empty list
  EXPECT_EQ(dict[2].second, (std::vector<std::int32_t>{106, 107}));
  // Formatting drops the empty entry and reads back the same.
  const auto text = TargetOpenRigiBody::GetTargetRigiBodyList(dict);
  EXPECT_EQ(text, (std::vector<std::string>{"101&102;103", "105&106;107"}));
  const auto again = TargetOpenRigiBody::GetTargetRigiBodyDict(text);
  EXPECT_EQ(TargetOpenRigiBody::GetTargetRigiBodyList(again), text);
  // Formatting a single entry keeps the bare key, unlike the list form above, which drops it.
  EXPECT_EQ(TargetOpenRigiBody::GetTargetRigiBodyStr(104, {}), "104&");
  // The id is removed both as value and as key: the first entry loses 102, "102&5" goes because
  // 102 is its key, and "9&102" goes because no values remain.
  EXPECT_EQ(TargetOpenRigiBody::GetRemoveOpenRigiBody(102, {"101&102;103", "102&5", "9&102"}),
            (std::vector<std::string>{"101&103"}));
}

TEST(TargetOpenRigiBody, NonNumericListIsSkippedWithAnError) {
  testsupport::LogCapture log;
  // A bad key and a bad value each cost their own entry and one error; the entry after them is
  // still read.
  const auto dict = TargetOpenRigiBody::GetTargetRigiBodyDict({"x&1", "2&y", "3&4"});
  ASSERT_EQ(dict.size(), 1u);
  EXPECT_EQ(dict[0].first, 3);
  EXPECT_EQ(log.Count(engine::LogType::Error), 2);
}

TEST(TargetTypeManager, GroupsAndScenery) {
  EXPECT_EQ(TargetTypeManager::TypeOf("dummy_10"), 6);
  EXPECT_EQ(TargetTypeManager::TypeOf("Robot@1"), 15);
  EXPECT_EQ(TargetTypeManager::TypeOf("target_circle_rope3"), 10);
  // A result of -1 differs from no result at all, so a caller must tell the two apart.
  EXPECT_EQ(TargetTypeManager::TypeOf("mover3"), -1);
  EXPECT_EQ(TargetTypeManager::TypeOf("Target_Ring"), std::nullopt);
}

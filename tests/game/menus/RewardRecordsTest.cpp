// The Level table's reward strings and the ad-earned weapon's write-through count.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../data/DataSourceWorld.h"
#include "game/data/Currency.h"
#include "game/data/DataManager.h"
#include "game/menus/RewardedItem.h"
#include "game/menus/RewardWeaponUIData.h"
#include "support/LogCapture.h"

// Runs the two static reward-string parsers over hand-written texts, checking both the records and
// the number of warnings, and then over the level table's own texts. The last test follows one
// weapon's count between the player's record and a RewardWeaponUIData.
TEST(RewardStrings, PriceTextFirstKeyWinsMalformedSkipped) {
  struct Case {
    const char* text;
    std::map<std::int32_t, Currency> expected;
    int warnings;
  };
  // A repeated key is dropped without a warning, so key 5 keeps {1, 20}. Too few parts ("5:1") or
  // a non-numeric key ("x:1:3") costs one warning each, while a fourth part is ignored.
  const Case cases[] = {
      {"", {}, 0},
      {"5:1:20|5:1:30|7:2:1", {{5, {1, 20}}, {7, {2, 1}}}, 0},
      {"|5:1:20||", {{5, {1, 20}}}, 0},
      {"5:1|x:1:3|6:1:2", {{6, {1, 2}}}, 2},
      {"8:1:4:9", {{8, {1, 4}}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    testsupport::LogCapture log;
    EXPECT_EQ(Currency::GetCurrencyDict(c.text), c.expected);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "Currency"), c.warnings);
  }
}

TEST(RewardStrings, RewardTextWrongPartCountGivesZeroRecord) {
  struct Case {
    const char* text;
    std::vector<RewardedItem> expected;
    int warnings;
  };
  // A wrong part count still yields a record, so "1:2:3:4|0:7:1" gives two; a non-numeric part
  // drops its record, so "1:a:3|0:7:1" gives one.
  const Case cases[] = {
      {"", {}, 0},
      {"||0:12:1||", {{0, 12, 1}}, 0},
      {"0:11:1|1:1:200", {{0, 11, 1}, {1, 1, 200}}, 0},
      {"1:2", {{0, 0, 0}}, 1},
      {"1:2:3:4|0:7:1", {{0, 0, 0}, {0, 7, 1}}, 1},
      {"1:a:3|0:7:1", {{0, 7, 1}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    testsupport::LogCapture log;
    EXPECT_EQ(RewardedItem::GetRewardedItem(c.text), c.expected);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "RewardedItem"), c.warnings);
  }
}

// The shipped levels' reward strings all parse cleanly.
TEST(RewardStrings, ShippedLevelsParseWithoutWarnings) {
  datasourcetest::DataSourceWorld w;
  testsupport::LogCapture log;
  kelvo::TableData* tables = DataManager::Instance().csvData.get();
  ASSERT_NE(tables, nullptr);
  int parsed = 0;
  for (int id = 1; id <= 60; ++id) {
    const kelvo::LevelDefine* level = tables->GetLevelByID(id);
    // Gaps in the level ids are allowed.
    if (!level) continue;
    Currency::GetCurrencyDict(level->timeTargetPrice);
    parsed += static_cast<int>(RewardedItem::GetRewardedItem(level->rewardedItems).size());
  }
  // Keeps the warning check below from passing merely because hardly anything was parsed.
  EXPECT_GT(parsed, 40);
  EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
}

TEST(RewardWeaponUIData, CountWritesThroughOnChangeOnly) {
  datasourcetest::DataSourceWorld w;
  kelvo::Player& player = kelvo::Player::Instance();
  player.GetRewardWeaponData(31);
  // Stored before construction, because the object must start from the player's count.
  player.SetRewardWeaponData(31, 2);
  RewardWeaponUIData data(31, 5);
  EXPECT_EQ(data.name, "Vantage");
  EXPECT_NE(data.grad.Get(), nullptr);  // grade 4 of the common atlas
  EXPECT_EQ(data.currentCount(), 2);
  EXPECT_EQ(data.totalCount, 5);
  data.currentCount(3);
  EXPECT_EQ(player.GetRewardWeaponData(31), 3);
  // With 9 stored, a needless write of 3 would show in the last check.
  player.SetRewardWeaponData(31, 9);  // changed elsewhere
  data.currentCount(3);               // the same value: nothing written
  EXPECT_EQ(player.GetRewardWeaponData(31), 9);
}

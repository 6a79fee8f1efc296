/*
 * Checks how a weapon property grows with its level and how cached attributes of a weapon are
 * looked up, overridden and turned into battle figures. The cache and the player are shared
 * instances, so the second test clears weapon 61 and the player both before and after its work.
 */
#include <gtest/gtest.h>

#include "game/data/CacheDataClass.h"
#include "game/data/Player.h"
#include "game/data/WeaponAttributeData.h"
#include "support/TableFixture.h"
#include "support/TestWorld.h"

using kelvo::Player;

TEST(CacheDataClass, TalentValue) {
  struct Case {
    std::int32_t ratioType, baseValue, increaseParam, level;
    float expected;
  };
  // Ratio type 1 compounds by percent: 100 at 10 over two levels is 121. Type 0 adds a fixed step:
  // 5 + 3 * 4 = 17. Type 2 gives 0, and level 0 leaves the base value.
  const Case cases[] = {
      {1, 100, 10, 2, 100.0f * 1.1f * 1.1f},
      {1, 100, 10, 0, 100.0f},
      {0, 5, 3, 4, 17.0f},
      {2, 5, 3, 4, 0.0f},
      {0, 5, 3, 0, 5.0f},
  };
  for (const Case& c : cases) {
    kelvo::WeaponPropertyDefine row;
    row.ratioType = c.ratioType;
    row.baseValue = c.baseValue;
    row.increaseParam = c.increaseParam;
    EXPECT_EQ(kelvo::CacheDataClass::CalculationTalentValue(&row, c.level), c.expected);
  }
  // The cast truncates, so a product even slightly under 121 would show as 120. The row is static
  // because its pointer outlives the lambda.
  EXPECT_EQ(static_cast<std::int32_t>(kelvo::CacheDataClass::CalculationTalentValue(
                [] {
                  static kelvo::WeaponPropertyDefine r;
                  r.ratioType = 1;
                  r.baseValue = 100;
                  r.increaseParam = 10;
                  return &r;
                }(),
                2)),
            121);
  EXPECT_EQ(kelvo::CacheDataClass::CalculationTalentValue(nullptr, 3), 0.0f);
}

TEST(WeaponAttributeData, CachesNonZeroValuesFromTheSaveEntry) {
  testsupport::TestWorld world;
  if (Player::HasInstance()) Player::Instance().Destroy();
  testsupport::TableFixture tables{
      {"Weapon", R"([{"id": 61, "weaponType": 0, "isCommon": 1, "properties": [611, 612, 613]}])"},
      {"WeaponProperty", R"([{"ID": 611, "propertyType": 6, "baseValue": 10},
                             {"ID": 612, "propertyType": 6, "baseValue": 30},
                             {"ID": 613, "propertyType": 1, "baseValue": 25}])"}};
  ASSERT_TRUE(tables.Ok()) << tables.Error();
  WeaponAttributeData& cache = WeaponAttributeData::instance();
  cache.m_weaponAttributeDic.erase(61);
  EXPECT_EQ(cache.GetWeaponAttributeValue(61, 6), 30);  // the later attribute of the type wins
  Player::Instance().SetWeaponInfo(61, 612, 5);         // the cache does not follow the save...
  EXPECT_EQ(cache.GetWeaponAttributeValue(61, 6), 30);
  cache.SetWeaponAttributeValue(61, 6, 40);  // ...until the strengthen screen sets it
  EXPECT_EQ(cache.GetWeaponAttributeValue(61, 6), 40);
  EXPECT_EQ(cache.GetWeaponAttributeValue(61, 9), 0);
  EXPECT_EQ(cache.GetWeaponAttributeValue(61, 15), 0);  // outside the slots
  cache.SetWeaponAttributeValue(61, -1, 5);

  // The slot is filled before the type is selected, since the getters below take no weapon id.
  Player::Instance().saveManager.playerConfig.weaponsInUse[0] = 61;
  cache.SetCurrentUseWeaponType(0);
  // The stored 25 is read as a percentage, hence 0.25.
  EXPECT_FLOAT_EQ(cache.GetScaling_WindResistance(), 0.25f);
  EXPECT_EQ(cache.GetWeiLi(), 40);
  // The argument is added to the cached 40.
  EXPECT_EQ(kelvo::CacheDataClass::GetWeiLi(10), 50);
  EXPECT_FLOAT_EQ(kelvo::CacheDataClass::GetReloadSpeed(), 1.0f);
  cache.m_weaponAttributeDic.erase(61);
  Player::Instance().Destroy();
}

#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "game/data/ABTestSelect.h"
#include "game/data/Player.h"
#include "support/TableFixture.h"
#include "support/TestWorld.h"

using kelvo::Player;
using kelvo::WeaponState;

TEST(ABTestSelect, RemovesItselfOnItsFirstFrameAndLeavesItsObject) {
  testsupport::TestWorld world;
  engine::GameObject* go = world.Create("dev");
  engine::Ref<ABTestSelect> select(go->AddComponent<ABTestSelect>());
  EXPECT_TRUE(select);
  world.Step();
  EXPECT_FALSE(select);
  EXPECT_EQ(go->GetComponent<ABTestSelect>(), nullptr);
  EXPECT_TRUE(engine::Ref<engine::GameObject>(go));
}

// Rows with isCommon 1 get locked save entries at start-up; a row above 1 has none, so it
// stays as it was, and rows at 0 or below are left alone even when they have an entry.
TEST(ABTestSelect, GetAllWeaponOwnsEveryCommonWeaponWithAnEntry) {
  testsupport::TestWorld world;
  testsupport::TableFixture tables{{"Weapon", R"([
        {"id": 3, "weaponType": 0, "isCommon": 1},
        {"id": 4, "weaponType": 2, "isCommon": 1},
        {"id": 5, "weaponType": 0, "isCommon": 2},
        {"id": 8, "weaponType": 0, "isCommon": 0},
        {"id": 9, "weaponType": 0, "isCommon": -1}])"}};
  ASSERT_TRUE(tables.Ok()) << tables.Error();
  Player& player = Player::Instance();
  player.InitWeaponData();
  player.GetWeaponSaveInfo(8);  // an entry for a weapon that is not common: must stay locked
  ASSERT_EQ(player.GetWeaponState(3), WeaponState::Lock);
  ASSERT_EQ(player.GetWeaponState(4), WeaponState::Lock);

  world.CreateWith<ABTestSelect>("dev")->GetAllWeapon();
  EXPECT_EQ(player.GetWeaponState(3), WeaponState::CanEquipment);
  EXPECT_EQ(player.GetWeaponState(4), WeaponState::CanEquipment);
  EXPECT_FALSE(player.WeaponDict().contains(5));
  EXPECT_EQ(player.GetWeaponState(8), WeaponState::Lock);
  EXPECT_FALSE(player.WeaponDict().contains(9));
}

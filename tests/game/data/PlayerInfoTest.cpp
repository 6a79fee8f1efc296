/*
 * Checks how a PlayerInfo built from a level, a challenge and the player's weapon in use sets its
 * clip, counts shots and takes a weapon swap. CreateSimulate reads the Player singleton and the
 * table fixture, so both must be prepared before it is called. The other tests cover the shot
 * counter's message, the last hit of a shot, the health cap and what is logged when a weapon can't
 * be found.
 */
#include <gtest/gtest.h>

#include "game/data/DataManager.h"
#include "game/data/Player.h"
#include "game/data/PlayerInfo.h"
#include "support/LogCapture.h"
#include "support/TableFixture.h"
#include "support/TestWorld.h"

using kelvo::Player;

namespace {

class PlayerInfoTest : public ::testing::Test {
 protected:
  // A Player left by an earlier test would bring its weapons in use along, so it is destroyed and
  // the next Instance() call starts anew.
  void SetUp() override {
    if (Player::HasInstance()) Player::Instance().Destroy();
  }
  void TearDown() override {
    // The callback is static and a test's lambda captures a local by reference, so it must be
    // cleared before another test can trigger it.
    PlayerInfo::sendUIMessage() = nullptr;
    if (Player::HasInstance()) Player::Instance().Destroy();
  }
  testsupport::TestWorld world;
  testsupport::TableFixture tables{
      {"Weapon", R"([{"id": 1, "weaponType": 0, "clipCapcity": 5, "clip": 6},
                     {"id": 3, "weaponType": 0, "clipCapcity": 0},
                     {"id": 5, "weaponType": 0, "clipCapcity": 5},
                     {"id": 2, "weaponType": 2, "clipCapcity": 2},
                     {"id": 4, "weaponType": 2, "clipCapcity": 0}])"},
      {"Level", R"([{"ID": 1, "fittedWeapon": 0}, {"ID": 2, "fittedWeapon": 0}, {"ID": 3, "fittedWeapon": 2},
                    {"ID": 19, "fittedWeapon": 20000}])"}};
};

kelvo::ChallengeDataDefine Challenge(std::int32_t id, std::int32_t type, std::int32_t value) {
  kelvo::ChallengeDataDefine c;
  c.ID = id;
  c.ConstraintType = type;
  c.ConstraintValue = value;
  return c;
}

}  // namespace

TEST_F(PlayerInfoTest, ClipRules) {
  ASSERT_TRUE(tables.Ok()) << tables.Error();
  struct Case {
    const char* name;
    std::int32_t level, constraintType, constraintValue;
    std::int32_t weaponInUse;  // of the level's type
    std::int32_t clipAtStart;
    std::int32_t shotsBeforeSwap;
    std::int32_t swapTo;  // 0: no swap
    std::int32_t clipAfterSwap;
  };
  // Shortens the sentinel for the table below; it stands for a clip that is not limited by the
  // weapon.
  constexpr std::int32_t U = PlayerInfo::UNLIMITED_CLIP;
  // With a shot limit the clip is the smaller of capacity and shots left: 8 allowed minus 6 fired
  // leaves 2, below the new weapon's 5. A limit of 3 likewise starts a clip of 5 at 3. The shotgun
  // goes from 2 to 1 with one shot and keeps that 1 after the swap, although weapon 4 has capacity
  // 0.
  const Case cases[] = {
      {"counted 8 shots, clip 5; swap after 6 shots", 1, 2, 8, 1, 5, 6, 5, 2},
      {"counted 3 shots, clip 5 starts at 3", 1, 2, 3, 1, 3, 0, 0, 3},
      {"timed 60 s, clip 5; a swap counts shots left as unlimited", 2, 1, 60, 1, 5, 4, 5, 5},
      {"a clip capacity of 0 is unlimited, also after a swap", 1, 2, 8, 3, U, 2, 3, U},
      {"the shotgun keeps its clip on a swap", 3, 2, 8, 2, 2, 1, 4, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Weapons in use are keyed by weapon type, and level 3 is the one fitted for type 2. This must
    // precede CreateSimulate, which picks the weapon from here; the same Player serves all the
    // cases.
    Player::Instance().saveManager.playerConfig.weaponsInUse[c.level == 3 ? 2 : 0] = c.weaponInUse;
    KT::Data::PlayerParameter param{1, 100, 100, 100, c.level, Hand::RightHand, GameMode::Play, false};
    PlayerInfo info =
        PlayerInfo::CreateSimulate(param, Challenge(c.level, c.constraintType, c.constraintValue));
    EXPECT_EQ(info.choosenFieldID, c.level);
    EXPECT_EQ(info.bulletsInClip, c.clipAtStart);
    // Constraint type 2 limits shots; the other type used here, 1, limits seconds, and the value
    // lands in a different field.
    EXPECT_EQ(c.constraintType == 2 ? info.initedArrowCnt : info.initedSecord, c.constraintValue);
    for (int i = 0; i < c.shotsBeforeSwap; ++i) info.CostBullet();
    EXPECT_EQ(info.curArrow(), c.shotsBeforeSwap);
    if (c.swapTo) {
      info.weapon(*DataManager::Instance().csvData->GetWeaponByid(c.swapTo));
      EXPECT_EQ(info.bulletsInClip, c.clipAfterSwap);
    }
  }
}

TEST_F(PlayerInfoTest, ShotCounterMessagesOnlyChangesAndTheLastHitIsFound) {
  int messages = 0;
  PlayerInfo::sendUIMessage() = [&](int m) {
    EXPECT_EQ(m, PlayerInfo::UI_MESSAGE_UPDATE_BATTLE_BUTTLE);
    ++messages;
  };
  PlayerInfo info;
  // The counter already stands at 0, so storing 0 is no change and sends nothing; of the two calls
  // with 2 only the first sends.
  info.curArrow(0);
  EXPECT_EQ(messages, 0);
  info.curArrow(2);
  info.curArrow(2);
  EXPECT_EQ(messages, 1);

  // No current shot and a shot without results both give null; with results, the last one in the
  // list is returned.
  EXPECT_EQ(info.getFinalShoot(), nullptr);
  auto shot = std::make_shared<ShootData>();
  info.curShoot(shot);
  EXPECT_EQ(info.getFinalShoot(), nullptr);
  shot->listResults.push_back(std::make_shared<ShootResult>());
  shot->listResults.push_back(std::make_shared<ShootResult>());
  EXPECT_EQ(info.getFinalShoot(), shot->listResults.back());

  // 90 + 50 stops at 100, and a negative amount leaves the health as it was.
  info.curHp = 90;
  info.AddHpValue(50);
  EXPECT_EQ(info.curHp, 100);
  info.AddHpValue(-5);
  EXPECT_EQ(info.curHp, 100);
  // The figure comes from the row's clip column, 6, not from clipCapcity, 5. An unknown weapon
  // gives 10 and logs an error.
  EXPECT_EQ(PlayerInfo::GetWeaponClipSpec(1), 6);
  testsupport::LogCapture log;
  EXPECT_EQ(PlayerInfo::GetWeaponClipSpec(77), 10);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "can not found this weapon data"));
}

// A new player has weapons in use for types 0 and 2, so level 19 with type 20000 finds none.
// CreateSimulate still returns a usable object: weapon id 0, an unlimited clip in spite of the
// limit of 6 shots, and a logged error.
TEST_F(PlayerInfoTest, ALevelWhoseWeaponTypeHasNoWeaponInUseStartsWithAnEmptyWeapon) {
  testsupport::LogCapture log;
  KT::Data::PlayerParameter param{1, 100, 100, 100, 19, Hand::RightHand, GameMode::Play, false};
  PlayerInfo info = PlayerInfo::CreateSimulate(param, Challenge(19, 2, 6));
  EXPECT_EQ(info.weapon().id, 0);
  EXPECT_EQ(info.bulletsInClip, PlayerInfo::UNLIMITED_CLIP);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "weapon type 20000")) << log.Text();
}

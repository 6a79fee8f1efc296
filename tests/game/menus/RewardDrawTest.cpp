// The level-entry draw: the stored draw number and results in the preferences, the tiered
// draw over the shipped tables (owned weapons and the kept-out id skipped, buffs as the last
// resort), the reel layout, a seeded draw repeating itself, and the spin saving the prize.
#include <gtest/gtest.h>

#include <set>

#include "../data/DataSourceWorld.h"
#include "engine/Core/Random.h"
#include "engine/Storage/PlayerPrefs.h"
#include "engine/UI/Image.h"
#include "game/menus/RandomDrawManager.h"
#include "game/data/RewardRandomInfo.h"
#include "support/LogCapture.h"

using datasourcetest::DataSourceWorld;

namespace {

constexpr int SHOTGUN_LEVEL = 21, RIFLE_LEVEL = 25;

struct Reel {
  explicit Reel(DataSourceWorld& w) {
    engine::GameObject* go = w.world.Create("Draw");
    draw = go->AddComponent<RandomDrawManager>();
    for (int i = 0; i < 7; ++i) {
      engine::GameObject* cell = engine::GameObject::Create("Cell");
      cell->GetTransform()->SetParent(go->GetTransform(), false);
      draw->imgList.emplace_back(cell->AddComponent<engine::Image>());
    }
  }
  // The reel icon of each image, by the id it was loaded for ("" when none).
  engine::Sprite* Icon(int i) const { return draw->imgList[static_cast<std::size_t>(i)]->sprite.Get(); }
  RandomDrawManager* draw = nullptr;
};

engine::Sprite* IconOf(std::int32_t id) {
  std::string name = std::to_string(id);
  if (id >= 100) name.append("New");
  return RandomDrawManager::LoadSprite(name, "Weapon/RandomDrawWeaponIcon/");
}

}  // namespace

// "LotteryNumber" is created as 1 on its first read and read capped at 5 (9 reads 5); stored
// results are decimal texts under level + "REWARD"; 0 or a text that is no number reads as
// none, and Reset leaves a stored 0 in place but deletes a real result.
TEST(RewardRandomInfo, StoredCountAndResults) {
  DataSourceWorld w;
  testsupport::LogCapture log;
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("LotteryNumber"));
  EXPECT_EQ(RewardRandomInfo::RandomCount(), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("LotteryNumber"), 1);
  RewardRandomInfo::RandomCount(9);
  EXPECT_EQ(RewardRandomInfo::RandomCount(), 5);

  RewardRandomInfo::SetRewardID(27, 30);
  EXPECT_EQ(engine::PlayerPrefs::GetString("27REWARD"), "30");
  EXPECT_EQ(RewardRandomInfo::CheckReward(27), RewardWeapon);
  RewardRandomInfo::SetRewardID_stage(4, 301);
  EXPECT_EQ(engine::PlayerPrefs::GetString("4REWARDSTAGE"), "301");
  EXPECT_EQ(RewardRandomInfo::GetRewardItemID_stage(4), 301);
  EXPECT_EQ(RewardRandomInfo::GetRewardItemID(28), 0);

  engine::PlayerPrefs::SetString("28REWARD", "0");
  EXPECT_EQ(RewardRandomInfo::CheckReward(28), RewardNone);
  RewardRandomInfo::Reset(28);
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("28REWARD"));
  RewardRandomInfo::Reset(27);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("27REWARD"));

  engine::PlayerPrefs::SetString("29REWARD", "3x");
  EXPECT_EQ(RewardRandomInfo::GetRewardItemID(29), 0);
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "\"29REWARD\" holds \"3x\""));

  const std::pair<std::int32_t, LotteryResults> kinds[] = {
      {100, RewardBuff}, {200, RewardBuff}, {99, RewardWeapon}, {1, RewardWeapon}, {0, RewardNone}, {-3, RewardNone}};
  for (auto [id, kind] : kinds) EXPECT_EQ(RewardRandomInfo::GetRewardType(id), kind) << id;
}

// First draws of a new player: a shotgun level's prize is 26, which is then kept out, so the
// display is re-picked from 29 and 37 (and the fourth image shows the prize); a rifle level's
// prize is 30 and its display 33.
TEST(RandomDrawManager, FirstDrawsOfANewPlayer) {
  for (int seed : {1, 2, 3, 4}) {
    SCOPED_TRACE(seed);
    DataSourceWorld w;
    engine::Random::InitState(seed);
    Reel shotgun(w);
    shotgun.draw->SetExhibitionInfo(SHOTGUN_LEVEL);
    EXPECT_EQ(shotgun.draw->rewardItemId, 26);
    EXPECT_EQ(shotgun.draw->tempID, 26);
    EXPECT_TRUE(shotgun.draw->displayItemId == 29 || shotgun.draw->displayItemId == 37);
    ASSERT_NE(IconOf(26), nullptr);
    EXPECT_EQ(shotgun.Icon(3), IconOf(26));
    EXPECT_EQ(shotgun.Icon(1), IconOf(shotgun.draw->displayItemId));
    EXPECT_EQ(shotgun.Icon(0), IconOf(100));
    EXPECT_EQ(shotgun.Icon(2), IconOf(200));

    Reel rifle(w);
    rifle.draw->SetExhibitionInfo(RIFLE_LEVEL);
    EXPECT_EQ(rifle.draw->rewardItemId, 30);
    EXPECT_EQ(rifle.draw->displayItemId, 33);
  }
}

// A player who owns every weapon of the table: the display is a buff; a weapon-tier roll
// gives the other buff; a currency roll gives x3 up to b + c + d + e and x2 above. With draw
// number 2 (b + c + d = 83, e = 2) a roll of 84 is x3 and 100 is x2; 83 is a weapon-tier roll.
TEST(RandomDrawManager, OwnerOfEveryWeaponDrawsBuffs) {
  DataSourceWorld w;
  kelvo::Player& player = kelvo::Player::Instance();
  player.InitWeaponData();
  for (std::int32_t id : {26, 29, 30, 32, 33, 34, 37}) {
    player.SetWeaponOwn(id);
    ASSERT_TRUE(player.IsOwnWeapon(id)) << id;
  }
  const RewardInfo& entry = RewardRandomInfo::RandomInfoRifle().at(2);
  struct Case {
    int roll;
    bool otherBuff;  // else the expected id
    std::int32_t id;
  };
  const Case cases[] = {{0, true, 0}, {83, true, 0}, {84, false, 200}, {85, false, 200}, {86, false, 100}, {100, false, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roll);
    Reel reel(w);
    RandomDrawManager& d = *reel.draw;
    d.displayItemId = d.RandomExhibition(entry, 0);
    ASSERT_TRUE(d.displayItemId == 100 || d.displayItemId == 200);
    rewarddraw::GetRewardItemFor(d, entry, c.roll);
    EXPECT_EQ(d.rewardItemId, c.otherBuff ? (d.displayItemId == 100 ? 200 : 100) : c.id);
  }
}

// One seed, one draw: the same display, prize and reel in two worlds; all seeds together
// reach both middle weapons of the shotgun table.
TEST(RandomDrawManager, SeededDrawsRepeat) {
  std::set<std::int32_t> displays;
  for (int seed = 1; seed <= 12; ++seed) {
    std::int32_t first[2] = {0, 0};
    for (int run = 0; run < 2; ++run) {
      DataSourceWorld w;
      engine::Random::InitState(seed);
      engine::PlayerPrefs::SetInt("LotteryNumber", 3);
      Reel reel(w);
      reel.draw->SetExhibitionInfo(SHOTGUN_LEVEL);
      if (run == 0) {
        first[0] = reel.draw->displayItemId;
        first[1] = reel.draw->rewardItemId;
      } else {
        EXPECT_EQ(reel.draw->displayItemId, first[0]) << seed;
        EXPECT_EQ(reel.draw->rewardItemId, first[1]) << seed;
      }
    }
    displays.insert(first[0]);
  }
  EXPECT_TRUE(displays.count(29) && displays.count(37));
}

// The spin saves the prize for the level and moves the draw number on, after 2 s, the stop
// clip and half a second more; a draw component destroyed while it spins saves nothing.
TEST(RandomDrawManager, SpinSavesThePrize) {
  DataSourceWorld w;
  Reel reel(w);
  reel.draw->SetExhibitionInfo(RIFLE_LEVEL);
  reel.draw->PlayRandomAni();
  w.world.StepSeconds(RandomDrawManager::SPIN_SECONDS - 0.1);
  EXPECT_EQ(RewardRandomInfo::GetRewardItemID(RIFLE_LEVEL), 0);
  w.world.StepSeconds(1.0);
  EXPECT_EQ(RewardRandomInfo::GetRewardItemID(RIFLE_LEVEL), 30);
  EXPECT_EQ(RewardRandomInfo::RandomCount(), 2);

  Reel gone(w);
  gone.draw->SetExhibitionInfo(SHOTGUN_LEVEL);
  gone.draw->PlayRandomAni();
  w.world.StepSeconds(1.0);
  engine::Object::Destroy(gone.draw->GetGameObject());
  w.world.StepSeconds(3.0);
  EXPECT_EQ(RewardRandomInfo::GetRewardItemID(SHOTGUN_LEVEL), 0);
  EXPECT_EQ(RewardRandomInfo::RandomCount(), 2);
}

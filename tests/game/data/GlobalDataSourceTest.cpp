// The menu data source: coins and their display, the mute switch and the game-play machine,
// music by the user game state, and the pre-battle roller's draws and slots on the shipped rows.
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "DataSourceWorld.h"
#include "engine/Core/Random.h"
#include "game/core/KT/FSM/GamePlayFSM.h"
#include "game/core/KT/FSM/IGameState.h"
#include "game/data/GlobalDataSource.h"
#include "game/data/MuteType.h"
#include "game/loading/SoundEngine.h"
#include "game/loading/SoundManager.h"
#include "game/menus/RewardItemController.h"

using datasourcetest::DataSourceWorld;
using datasourcetest::Msg;
using GDS = GlobalDataSource;
using State = GlobalDataSource::UserGameState;
using Kind = RewardItemController::Type;

namespace {

// The payloads of the game-play machine's mute changes.
struct MuteReceiver : KT::FSM::IGameState {
  std::vector<std::int16_t> flags;
  void OnLogin(KT::FSM::StateParam<KT::FSM::GameState>&) override {}
  void OnLevelChanged(KT::FSM::StateParam<KT::FSM::GameState>&) override {}
  void OnMuteChanged(KT::FSM::StateParam<KT::FSM::GameState>& p) override {
    const auto* v = std::any_cast<std::int16_t>(&p.obj);
    flags.push_back(v ? *v : -1);
  }
};

std::string Music() { return KT::Sound::SoundEngine::Instance()->GetChannelState(0).clip; }

}  // namespace

TEST(GlobalDataSource, CoinsStoreNoLessThanZeroAndRefreshTheDisplayOnlyOnChange) {
  DataSourceWorld w;
  GDS& data = GDS::Instance();
  data.dollars(40);
  EXPECT_EQ(kelvo::Player::Instance().GetDollars(), 40);
  EXPECT_EQ(w.Count(Msg::UpdateGoldShow), 1);
  data.dollars(40);
  EXPECT_EQ(w.Count(Msg::UpdateGoldShow), 1);
  data.dollars(-5);
  EXPECT_EQ(data.dollars(), 0);
  EXPECT_EQ(w.Count(Msg::UpdateGoldShow), 2);
}

// Muting the music tells the machine every time, even when it was muted already; other flags
// change silently.
TEST(GlobalDataSource, MusicSwitchAlwaysReachesTheGamePlayMachine) {
  DataSourceWorld w;
  MuteReceiver receiver;
  KT::FSM::GamePlayFSM::Instance().registerStateReceiver(&receiver);
  using KT::Sound::MuteType;
  const auto BG = static_cast<std::int16_t>(MuteType::BG);
  const auto FX = static_cast<std::int16_t>(MuteType::SoundEff);
  GDS& data = GDS::Instance();
  data.SetMuteType(BG, true);
  data.SetMuteType(BG, true);
  data.SetMuteType(FX, true);
  EXPECT_EQ(data.muteType(), static_cast<std::int16_t>(BG | FX));
  data.SetMuteType(BG, false);
  EXPECT_EQ(receiver.flags, (std::vector<std::int16_t>{BG, BG, FX}));
  EXPECT_EQ(kelvo::Player::Instance().GetMuteType(), FX);
}

// Into battle the battle music (163), out of it the lobby music (3); between splash and menu,
// and on a repeated state, nothing changes.
TEST(GlobalDataSource, MusicFollowsTheUserGameState) {
  DataSourceWorld w;
  GDS& data = GDS::Instance();
  KT::Sound::SoundManager::Instance().PlayBGM(KT::Sound::SoundManager::MUSIC_LOBBY, true);
  w.world.Step(2);
  auto set = [&](State s) {
    data.gameState(s);
    w.world.Step(2);
  };
  set(State::Main);
  EXPECT_EQ(Music(), "BGM_LOBBY");
  set(State::Game);
  EXPECT_EQ(Music(), "AMB_FACTORY");
  w.world.StepSeconds(1);
  const float playedFor = KT::Sound::SoundEngine::Instance()->GetChannelState(0).time;
  data.gameState(State::Game);  // again: not restarted
  EXPECT_EQ(KT::Sound::SoundEngine::Instance()->GetChannelState(0).time, playedFor);
  set(State::Main);
  EXPECT_EQ(Music(), "BGM_LOBBY");
  EXPECT_EQ(data.gameState(), State::Main);
}

TEST(GlobalDataSource, WeaponGradesAndAtlasesComeFromTheShippedContent) {
  DataSourceWorld w;
  GDS& data = GDS::Instance();
  ASSERT_NE(data.GetWeaponGrade(5), nullptr);
  EXPECT_EQ(data.GetWeaponGrade(5)->GetName(), "WeaponSSS_ui");
  EXPECT_EQ(data.GetWeaponGrade(6), nullptr);
  EXPECT_EQ(data.commonlyAtlas(), data.commonlyAtlas());
  EXPECT_NE(GDS::GetGunSprite(2), nullptr);
  EXPECT_EQ(GDS::GetGunSprite(20000), nullptr);
}

// The roller count stays within 1 to 5; up to level 12 only the background is chosen.
TEST(GlobalDataSourceRoller, CountIsClampedAndEarlyLevelsHaveNoSlots) {
  DataSourceWorld w;
  GDS& data = GDS::Instance();
  data.rollerCount(0);
  EXPECT_EQ(data.rollerCount(), 1);
  data.rollerCount(9);
  EXPECT_EQ(data.rollerCount(), 5);
  data.SetExhibitionInfo(12);
  EXPECT_TRUE(data.itemDataArray.empty());
  ASSERT_NE(data.bgWeapon.Get(), nullptr);
  EXPECT_EQ(data.bgWeapon->GetName(), "Riflt");
}

// Count 1 on a rifle level: the reward draw always lands on the high weapon 30, which pushes
// the display on to the middle weapon 22.
TEST(GlobalDataSourceRoller, RifleCountOneRewardsTheHighWeaponAndShowsTheMiddleOne) {
  DataSourceWorld w;
  GDS& data = GDS::Instance();
  data.rollerCount(1);
  data.SetExhibitionInfo(13);
  EXPECT_EQ(data.rewardItemId, 30);
  EXPECT_EQ(data.tempID, 30);
  EXPECT_EQ(data.displayItemId, 22);
  ASSERT_EQ(data.itemDataArray.size(), 7u);
  const auto& s = data.itemDataArray;
  EXPECT_EQ(s[0].type, Kind::weapon);
  ASSERT_NE(s[0].sprite.Get(), nullptr);
  EXPECT_EQ(s[0].sprite->GetName(), "30");
  EXPECT_EQ(s[1].sprite->GetName(), "22");
  ASSERT_NE(s[0].grade.Get(), nullptr);
  EXPECT_EQ(s[2].type, Kind::gold);
  EXPECT_EQ(s[2].value, 3);
  EXPECT_EQ(s[2].sprite->GetName(), "CommonLcon03");
  for (int i : {3, 4, 5, 6}) EXPECT_EQ(s[i].sprite, s[i == 6 ? 0 : i - 3].sprite) << i;
}

// A shotgun level when the only shotgun roller weapon (2) is owned: multipliers only, the
// reward slot first and never equal to a weapon.
TEST(GlobalDataSourceRoller, ShotgunLevelsWithTheWeaponOwnedDrawOnlyMultipliers) {
  DataSourceWorld w;
  GDS& data = GDS::Instance();
  for (int count = 1; count <= 5; ++count) {
    SCOPED_TRACE(count);
    data.rollerCount(count);
    data.SetExhibitionInfo(14);
    EXPECT_TRUE(data.displayItemId == 100 || data.displayItemId == 200);
    EXPECT_TRUE(data.rewardItemId == 100 || data.rewardItemId == 200);
    EXPECT_EQ(data.itemDataArray[0].type, Kind::gold);
    EXPECT_EQ(data.itemDataArray[0].value, data.rewardItemId / 100 + 1);
    EXPECT_EQ(data.bgWeapon->GetName(), "Shotgun");
  }
}

// With a fixed seed the draws on the shipped rows repeat exactly; every slot is filled.
TEST(GlobalDataSourceRoller, FixedSeedGivesTheSameSevenSlots) {
  DataSourceWorld w;
  GDS& data = GDS::Instance();
  auto draw = [&](int seed) {
    engine::Random::InitState(seed);
    data.tempID = 0;
    std::vector<std::int32_t> out;
    for (int count = 1; count <= 5; ++count) {
      data.rollerCount(count);
      data.SetExhibitionInfo(15);
      out.push_back(data.displayItemId);
      out.push_back(data.rewardItemId);
      for (const auto& slot : data.itemDataArray) {
        EXPECT_NE(slot.sprite.Get(), nullptr);
        out.push_back(slot.value);
      }
    }
    return out;
  };
  const auto first = draw(7);
  EXPECT_EQ(draw(7), first);
  EXPECT_EQ(first.size(), 5u * 9u);
}

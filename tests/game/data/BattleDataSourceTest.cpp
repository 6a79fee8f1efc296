// The battle data source on the shipped levels: the battle panels by the level's kind, stars
// and coins, the ad watchdog against the ads stand-in, and the level end (result applied,
// next or same level announced, player saved).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataSourceWorld.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Sdk/IronSource.h"
#include "engine/UI/Button.h"
#include "game/ads_analytics/ads/AdManager.h"
#include "game/menus/LevelSelecter.h"
#include "game/menus/GameView.h"
#include "game/battle/BattleDataSource.h"
#include "game/data/DataCore.h"
#include "game/data/GlobalDataSource.h"
#include "game/data/SaveManager.h"
#include "game/shooting/StaticObjectManager.h"

using datasourcetest::DataSourceWorld;
using datasourcetest::Msg;
using datasourcetest::Tag;
using KT::Data::ShootPhase;
using KT::Data::WinOrLose;
using Show = engine::sdk::IronSource::Script::RewardedShow;

namespace {

BattleDataSource& Battle() { return BattleDataSource::Instance(); }

KT::Data::PlayerProxy& Proxy() {
  KT::Data::PlayerProxy* proxy = Battle().playerProxy();
  EXPECT_NE(proxy, nullptr);
  return *proxy;
}

// The battle of a level as the level wheel starts it.
void StartLevel(int level) {
  Global::currLevel(level);
  Proxy().create(1, 100, 100, 100, level, 1, 1);
  Battle().DestroyPlayerInfo();
}

void SetResult(WinOrLose result, ShootPhase phase) {
  auto shot = Proxy().shootParam();
  shot.winLose = result;
  shot.phase = phase;
  Proxy().shootParam(shot);
}

// Tips on screen and tips that have risen and gone back to the pool.
int TipsShown(DataSourceWorld& w) {
  const int parked = Vanto::ObjectPool::Instance()->ParkedCount({Vanto::ObjectPool::PoolType::UI_permanent, "TipUI"});
  return static_cast<int>(w.ui->GetLayerTransform(Vanto::UILayer::Tip)->GetChildCount()) + parked;
}

}  // namespace

// Counted levels open the score HUD, shotgun levels of two or more rounds add the wave HUD,
// timed levels open the timer HUD with their seconds.
TEST(BattleDataSource, OpenBattleUIOpensThePanelsOfTheLevelsKind) {
  struct Case {
    int level;
    const char* what;
    bool normal, waves, timer;
  };
  const Case cases[] = {
      {1, "counted, one round", true, false, false},
      {7, "counted rifle, two groups in one round", true, false, false},
      {5, "counted shotgun, two rounds", true, true, false},
      {14, "counted shotgun, three rounds", true, true, false},
      {11, "counted shotgun, one round", true, false, false},
      {8, "timed shotgun", false, false, true},
  };
  DataSourceWorld w;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w.messages.clear();
    StartLevel(c.level);
    SetResult(WinOrLose::Win, ShootPhase::Gold);
    Battle().OpenBattleUI();
    EXPECT_EQ(Proxy().shootParam().winLose, WinOrLose::Lose);
    EXPECT_EQ(w.ui->IsOpen(Tag::BattleNormal), c.normal);
    EXPECT_EQ(w.ui->IsOpen(Tag::FrisbeeUI), c.waves);
    EXPECT_EQ(w.Count(Msg::ShowWaveUI), c.waves ? 1 : 0);
    EXPECT_EQ(w.ui->IsOpen(Tag::BattleTimer), c.timer);
    if (c.timer) {
      EXPECT_EQ(Battle().currentBattleTime(), 30.0f);
      EXPECT_EQ(Battle().s_maxBattleTime, 30.0f);
      EXPECT_EQ(w.Count(Msg::UpdateBattleTimer), 1);
    }
    Battle().CloseBattleUI();
    w.world.Step(2);
    EXPECT_FALSE(w.ui->IsOpen(Tag::BattleNormal) || w.ui->IsOpen(Tag::FrisbeeUI) ||
                 w.ui->IsOpen(Tag::BattleTimer));
  }
}

TEST(BattleDataSource, TimerValuesAndTheirMessages) {
  DataSourceWorld w;
  StartLevel(8);
  Battle().OpenBattleUI();
  Battle().currentBattleTime(15.0f);
  EXPECT_FLOAT_EQ(Battle().remainingTimePercentage(), 0.5f);
  w.messages.clear();
  Battle().currentBattleTime(0.0f);
  EXPECT_EQ(Battle().remainingTimePercentage(), 0.0f);
  EXPECT_EQ(w.messages, (std::vector<Msg>{Msg::UpdateBattleTimer, Msg::OpenEndTimerAnimation}));
  // Coins won on a timed level make it a win and count a reward of the level.
  const int before = kelvo::Player::Instance().GetLevelRewardGainCount(8);
  Battle().SetTimerLevelData();
  EXPECT_EQ(Proxy().shootParam().winLose, WinOrLose::Lose);
  Battle().HitTarget(4, {0, 0, 10});
  EXPECT_EQ(Battle().timerGold, 4);
  Battle().SetTimerLevelData();
  EXPECT_EQ(Proxy().shootParam().winLose, WinOrLose::Win);
  EXPECT_EQ(kelvo::Player::Instance().GetLevelRewardGainCount(8), before + 1);
  Battle().EndTimerGame();
  EXPECT_FALSE(w.ui->IsOpen(Tag::StatementTimer));
  w.world.Step(2);
  EXPECT_TRUE(w.ui->IsOpen(Tag::StatementTimer));
}

// Stars count the thresholds reached; coins sum the star coins of the medal times the
// roller's multiplier.
TEST(BattleDataSource, StarsAndCoins) {
  DataSourceWorld w;
  StartLevel(1);  // thresholds 20, 30, 40; star coins 11, 11, 22
  for (const auto& [score, stars] :
       std::vector<std::pair<int, int>>{{19, 0}, {20, 1}, {39, 2}, {40, 3}, {99, 3}}) {
    Battle().currentScore(score);
    EXPECT_EQ(Battle().GetStarNumber(), stars) << score;
  }
  EXPECT_EQ(w.Count(Msg::UpdateBattleScore), 5);
  GlobalDataSource::Instance().goldMultiple = 2;
  const std::vector<std::pair<ShootPhase, int>> coins = {{ShootPhase::Fail, 0},    {ShootPhase::Copper, 22},
                                                         {ShootPhase::Silver, 44}, {ShootPhase::Gold, 88},
                                                         {ShootPhase::Crown, 88},  {ShootPhase::None, 0}};
  for (const auto& [phase, expected] : coins) {
    SetResult(WinOrLose::Win, phase);
    EXPECT_EQ(Battle().GetDollar(), expected) << static_cast<int>(phase);
  }
  EXPECT_EQ(BattleDataSource::NumberFormatConversion(5, 2), "05");
  EXPECT_EQ(BattleDataSource::NumberFormatConversion(123, 2), "123");
  EXPECT_EQ(BattleDataSource::NumberFormatConversion(7, 0), "7");
}

// A rewarded ad: the button is locked while it runs; the reward comes only from a success and
// at most once; a failure, silence or an answer after the 5 s watchdog shows the retry tip
// and gives no reward; the button works again either way.
TEST(BattleDataSource, RewardedAdWatchdog) {
  struct Case {
    const char* what;
    Show show;
    bool silent;
    double showDuration;
    int rewards, tips;
  };
  const Case cases[] = {
      {"rewarded", Show::Rewarded, false, 1.0, 1, 0},
      {"show failed", Show::Failed, false, 1.0, 0, 1},
      {"silent", Show::Silent, true, 1.0, 0, 1},
      {"rewards after the watchdog", Show::Rewarded, false, 8.0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DataSourceWorld w;
    auto& script = w.sdk.AdsScript();
    script.rewardedShow = c.show;
    script.silent = c.silent;
    script.showDuration = c.showDuration;
    w.world.CreateWith<kelvo::AdManager>("AdManager");
    w.world.StepSeconds(1);
    auto* button = w.world.CreateWith<engine::Button>("Button");
    int rewards = 0;
    Battle().PlayRewardAD(button, [&] { ++rewards; });
    EXPECT_FALSE(button->GetInteractable());
    w.world.StepSeconds(12);
    EXPECT_EQ(rewards, c.rewards);
    EXPECT_EQ(TipsShown(w), c.tips);
    if (c.tips) {
      EXPECT_EQ(GlobalDataSource::Instance().tipContent, "PLEASE RETRY IT LATER");
    }
    EXPECT_TRUE(button->GetInteractable());
  }
}

// Without an ad facade only the watchdog runs: the button stays locked for 5 s.
TEST(BattleDataSource, WithoutAdsTheButtonWaitsForTheWatchdog) {
  DataSourceWorld w;
  auto* button = w.world.CreateWith<engine::Button>("Button");
  int rewards = 0;
  Battle().PlayInterstitialAD(
      button, [&] { ++rewards; }, false);
  w.world.StepSeconds(4.5);
  EXPECT_FALSE(button->GetInteractable());
  w.world.StepSeconds(1);
  EXPECT_TRUE(button->GetInteractable());
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(TipsShown(w), 0);  // no tip asked for
}

// The level end on a counted, a timed and a two-round shotgun level and on the last level:
// the result is applied, the next level after a win (the same after a loss, a replay or on
// the last level) is announced, and the player is saved.
TEST(BattleDataSource, OnGameOverChoosesTheNextLevelAndSaves) {
  struct Case {
    const char* what;
    int level, maxLevelBefore;
    WinOrLose result;
    bool replay;
    int next;
    bool pass;
  };
  const Case cases[] = {
      {"counted win", 1, 0, WinOrLose::Win, false, 2, true},
      {"win of 12 with 11 passed", 12, 11, WinOrLose::Win, false, 13, true},
      {"timed win", 8, 7, WinOrLose::Win, false, 9, true},
      {"two-round shotgun loss", 5, 4, WinOrLose::Lose, false, 5, false},
      {"replay of a win", 5, 4, WinOrLose::Win, true, 5, false},
      {"win of the last level", 49, 48, WinOrLose::Win, false, 49, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DataSourceWorld w;
    Proxy().SetMaxlevel(c.maxLevelBefore);
    StartLevel(c.level);
    Battle().OpenBattleUI();
    SetResult(c.result, c.result == WinOrLose::Win ? ShootPhase::Silver : ShootPhase::Fail);
    Battle().OnGameOver(c.replay);

    EXPECT_EQ(w.entered, std::vector<int>{c.next});
    EXPECT_EQ(Battle().isPass, c.pass);
    EXPECT_EQ(Global::currLevel(), c.next);
    EXPECT_EQ(Proxy().param().choosenFieldID, c.next);
    const int maxLevel = c.result == WinOrLose::Win ? std::max(c.level, c.maxLevelBefore) : c.maxLevelBefore;
    EXPECT_EQ(Proxy().GetMaxlevel(), maxLevel);
    EXPECT_EQ(Proxy().shootParam().phase, ShootPhase::None);
    kelvo::Player saved((w.world.DataPath() / kelvo::SaveManager::FilePath).string());
    EXPECT_EQ(saved.GetMaxlevel(), maxLevel);
    EXPECT_EQ(LevelSelecter::IsAutoEnter(), c.replay);
    if (c.replay) {
      w.world.Step(2);
      EXPECT_FALSE(w.ui->IsOpen(Tag::BattleNormal));
    }
  }
}

// The switch list holds the owned weapons of the level's type; a lent weapon comes last, and
// the level end gives it back.
TEST(BattleDataSource, SwitchListAndLentWeapon) {
  DataSourceWorld w;
  StartLevel(1);
  Battle().CalculationData();
  ASSERT_EQ(Battle().weaponDataArray.size(), 1u);
  EXPECT_EQ(Battle().weaponDataArray[0].id, 1);
  EXPECT_EQ(Battle().weaponDataArray[0].name, "Ranger");
  ASSERT_NE(Battle().weaponDataArray[0].sprite.Get(), nullptr);

  kelvo::Player::Instance().SetWeaponInUse(30);  // the roller lends 30
  Battle().CalculationData();
  ASSERT_EQ(Battle().weaponDataArray.size(), 2u);
  EXPECT_EQ(Battle().weaponDataArray[1].id, 30);
  EXPECT_EQ(Battle().useWeaponID, 30);

  SetResult(WinOrLose::Lose, ShootPhase::Fail);
  Battle().OnGameOver(false);
  EXPECT_EQ(kelvo::Player::Instance().GetWeaponInUse(0), 1);
}

// A weapon type with no weapon in use (none of it owned yet) gives -1: the level end's weapon
// switch leaves the weapon as it is and starts no swap (it used to ask the loader for weapon -1).
TEST(BattleDataSource, NoWeaponOfTheTypeInUseStartsNoSwap) {
  DataSourceWorld w;
  BattleDataSource::Instance().useWeaponID = 1;
  EXPECT_EQ(kelvo::Player::Instance().InspectUseWeapon(12345), -1);
  BattleDataSource::Instance().SwitchWeapon(kelvo::Player::Instance().InspectUseWeapon(12345));
  EXPECT_EQ(BattleDataSource::Instance().useWeaponID, 1);
  EXPECT_FALSE(StaticObjectManager::Data().isSwaping);
}

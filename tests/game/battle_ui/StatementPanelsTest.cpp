// The settlements of a battle on the shipped templates: the statement after a score level (medals,
// coins credited at once, the pass step 3 s later, the loss buttons), the timed statement
// (collect, x4 by rewarded ad, one settlement per entry), the countdown settlement (buff, x4,
// three pay paths) and the out-of-bullets offer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../data/DataSourceWorld.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Sdk/IronSource.h"
#include "engine/Storage/PlayerPrefs.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "game/ads_analytics/ads/AdManager.h"
#include "game/menus/BattleResultPanel.h"
#include "game/menus/CountdownSettlement.h"
#include "game/shooting/HudLookups.h"
#include "game/menus/LevelSelecter.h"
#include "game/battle_ui/ReplenishBulletPanelController.h"
#include "game/battle_ui/ResurrectionPanel.h"
#include "game/battle_ui/StatementPanelController.h"
#include "game/battle_ui/StatementTimerPanelController.h"
#include "game/menus/UIManager.h"
#include "game/core/KT/Util/AsyncTask.h"
#include "game/battle/BattleDataSource.h"
#include "game/data/GlobalDataSource.h"
#include "game/core/Startup/Global.h"
#include "game/data/Player.h"
#include "game/menus/UnlockPanel3D.h"

using datasourcetest::DataSourceWorld;
using datasourcetest::Tag;
using KT::Data::ShootPhase;
using KT::Data::WinOrLose;
using Show = engine::sdk::IronSource::Script::RewardedShow;

namespace {

BattleDataSource& Battle() { return BattleDataSource::Instance(); }
KT::Data::PlayerProxy& Proxy() { return *Battle().playerProxy(); }
int Coins() { return GlobalDataSource::Instance().dollars(); }

// A battle of `level` that ended with `score` and the stored `phase`.
void Finish(int level, int score, ShootPhase phase) {
  Global::currLevel(level);
  Proxy().create(1, 100, 100, 100, level, 1, 1);
  Battle().DestroyPlayerInfo();
  Battle().curPlayer().curScore = score;
  KT::Data::PlayerShootParam r;
  r.score = score;
  r.phase = phase;
  r.winLose = phase == ShootPhase::Fail ? WinOrLose::Lose : WinOrLose::Win;
  Proxy().shootParam(r);
}

// The reward panel's own template comes with that panel: a bare root waits for it in the pool.
void ParkRewardRoot(DataSourceWorld& w) {
  engine::GameObject* go = w.world.Create("BattleReward");
  go->AddComponent<engine::RectTransform>();
  Vanto::ObjectPool::Instance()->Push(go);
}

template <class T>
T* OpenPanel(DataSourceWorld& w, Tag tag) {
  w.ui->OpenControllerr<T>(tag);
  return dynamic_cast<T*>(w.ui->FindController(tag));
}

bool Active(const engine::Ref<engine::GameObject>& go) { return go && go->GetActiveSelf(); }

int BrightStars(const StarsController& stars) {
  int n = 0;
  for (const auto& s : stars.s_brightStarArray) n += Active(s);
  return n;
}

engine::Button* MiniButton(AutoLoadMiniPrefabButton* slot) {
  engine::GameObject* mini = slot ? slot->MiniObject() : nullptr;
  return mini ? mini->GetComponent<engine::Button>() : nullptr;
}

void StartAds(DataSourceWorld& w, Show show, bool silent = false) {
  auto& script = w.sdk.AdsScript();
  script.rewardedShow = show;
  script.silent = silent;
  w.world.CreateWith<kelvo::AdManager>("AdManager");
  w.world.StepSeconds(1);
}

}  // namespace

// Stars from the thresholds (a score equal to one reaches it), the crown from a fourth, coins of
// the stored medal credited at once while the counter counts from 0, and the pass step 3 s later;
// a loss shows the gray ribbon and the buttons, credits nothing and never passes.
TEST(StatementPanel, MedalsCoinsAndThePassStep) {
  struct Case {
    const char* what;
    int level, score;
    ShootPhase phase;
    int stars, coins;
  };
  const Case cases[] = {
      {"below the first threshold", 1, 19, ShootPhase::Fail, 0, 0},
      {"equal to the first threshold", 1, 20, ShootPhase::Copper, 1, 11},
      {"silver", 1, 30, ShootPhase::Silver, 2, 22},
      {"three thresholds never crown", 1, 90, ShootPhase::Gold, 3, 44},
      {"one below the crown", 4, 44, ShootPhase::Gold, 3, 56},
      {"the crown pays the gold sum", 4, 45, ShootPhase::Crown, 4, 56},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DataSourceWorld w;
    ParkRewardRoot(w);
    Finish(c.level, c.score, c.phase);
    const int before = Coins();
    auto* panel = OpenPanel<StatementPanelController>(w, Tag::Statement);
    ASSERT_NE(panel, nullptr);
    const bool pass = c.stars > 0;
    EXPECT_EQ(panel->s_starNumber, c.stars);
    EXPECT_EQ(Active(panel->s_winObj), pass);
    EXPECT_EQ(Active(panel->s_loseObj), !pass);
    EXPECT_EQ(Active(panel->s_lightObj), pass);
    EXPECT_EQ(panel->s_ribbonImageArray[0]->sprite->GetName(), pass ? "CommonBattleTitle_ui" : "CommonBattleTitleGray_ui");
    EXPECT_EQ(panel->s_scoreText->text, std::to_string(c.score));
    EXPECT_EQ(Coins(), before + c.coins);  // credited before the counter has counted
    if (c.stars == 4) {
      ASSERT_TRUE(panel->s_crownController);
      EXPECT_TRUE(Active(panel->s_crownController->s_brightCrown));
      EXPECT_FALSE(Active(panel->s_crownController->s_dimCrown));
    } else {
      ASSERT_TRUE(panel->s_starsController);
      EXPECT_EQ(BrightStars(*panel->s_starsController), c.stars);
    }
    if (pass) {
      ASSERT_TRUE(panel->s_goldGetController);
      w.world.Step();
      EXPECT_LT(panel->s_goldGetController->s_goldNumber(), c.coins);
      w.world.StepSeconds(1.1);
      EXPECT_EQ(panel->s_goldGetController->s_goldText->text, std::to_string(c.coins));
    }
    w.world.StepSeconds(1.7);  // 2.8 s after the entry
    EXPECT_TRUE(w.ui->IsOpen(Tag::Statement));
    w.world.StepSeconds(2.5);
    EXPECT_EQ(w.ui->IsOpen(Tag::Statement), !pass);
    EXPECT_EQ(w.ui->IsOpen(Tag::BattleReward), pass);
    EXPECT_EQ(Proxy().GetMaxlevel(), pass ? c.level : 0);
    EXPECT_EQ(Coins(), before + c.coins);
  }
}

// coinsStar1..3 of 10, 20, 30 with the roller's x3 and three stars credit 180.
TEST(StatementPanel, ThreeStarsWithTheRollersTripleCredit180) {
  DataSourceWorld w;
  auto* row = const_cast<kelvo::LevelDefine*>(w.tables.Tables().GetLevelByID(1));
  ASSERT_NE(row, nullptr);
  row->coinsStar1 = 10;
  row->coinsStar2 = 20;
  row->coinsStar3 = 30;
  GlobalDataSource::Instance().goldMultiple = 3;
  Finish(1, 40, ShootPhase::Gold);
  const int before = Coins();
  OpenPanel<StatementPanelController>(w, Tag::Statement);
  EXPECT_EQ(Coins(), before + 180);
  GlobalDataSource::Instance().goldMultiple = 1;
}

// The pass step waits in game time (time scale 0 holds it), applies the result with its medal
// copied before the save that follows, and a later loss shows only the loss group.
TEST(StatementPanel, PassStepWaitsInGameTimeAndTheMedalIsInTheNextSave) {
  DataSourceWorld w;
  ParkRewardRoot(w);
  Finish(2, 40, ShootPhase::Gold);
  auto* panel = OpenPanel<StatementPanelController>(w, Tag::Statement);
  engine::Time::SetTimeScale(0.0f);
  w.world.StepSeconds(5);
  engine::Time::SetTimeScale(1.0f);
  EXPECT_TRUE(w.ui->IsOpen(Tag::Statement));
  w.world.StepSeconds(3.1);
  EXPECT_FALSE(w.ui->IsOpen(Tag::Statement));
  EXPECT_EQ(Proxy().getMedal(2), ShootPhase::Gold);
  ASSERT_TRUE(kelvo::Player::Instance().SaveData());
  kelvo::Player::Instance().Destroy();
  const auto& reloaded = kelvo::Player::Instance().GetLevelMedal();
  ASSERT_TRUE(reloaded.has_value());
  EXPECT_EQ(*reloaded, (std::vector<kelvo::MedalData>{{2, 4}}));

  Finish(2, 5, ShootPhase::Fail);
  OpenPanel<StatementPanelController>(w, Tag::Statement);
  EXPECT_FALSE(Active(panel->s_winObj));
  EXPECT_TRUE(Active(panel->s_loseObj));
  EXPECT_EQ(BrightStars(*panel->s_starsController), 0);
  KT::Util::AsyncTask::Instance().WaitUntilIdle();
}

// Go on reloads the same level with the menu, play again the same level straight into battle;
// a second tap of either does nothing more.
TEST(StatementPanel, LossButtonsEndTheLevelOnce) {
  for (bool again : {false, true}) {
    SCOPED_TRACE(again ? "play again" : "go on");
    DataSourceWorld w;
    LevelSelecter::IsAutoEnter() = false;
    Finish(3, 5, ShootPhase::Fail);
    auto* panel = OpenPanel<StatementPanelController>(w, Tag::Statement);
    engine::Button* button = MiniButton(again ? panel->s_replaceButton.Get() : panel->s_continueButton.Get());
    ASSERT_NE(button, nullptr);
    // The path a player's tap reaches (the slot's pooled button).
    const char* path = again ? "Frame/Lose/ReplaceButton/Button(Clone)" : "Frame/Lose/ContinueButton/Button(Clone)";
    EXPECT_EQ(hud::ComponentAt<engine::Button>(panel->Root(), path), button);
    button->onClick.Invoke();
    button->onClick.Invoke();
    EXPECT_EQ(w.entered, std::vector<int>{3});
    EXPECT_FALSE(w.ui->IsOpen(Tag::Statement));
    EXPECT_EQ(LevelSelecter::IsAutoEnter(), again);
    LevelSelecter::IsAutoEnter() = false;
  }
}

// The star animation stops at the entry clip's event whose value exceeds the stars earned.
TEST(StatementPanel, StarAnimationStopsAfterTheStarsEarned) {
  DataSourceWorld w;
  Finish(1, 30, ShootPhase::Silver);
  auto* panel = OpenPanel<StatementPanelController>(w, Tag::Statement);
  auto* anim = panel->s_starsController->Root()->GetComponent<engine::Animation>();
  ASSERT_NE(anim, nullptr);
  anim->Play("StarsFillAni");
  ASSERT_TRUE(anim->IsPlaying());
  GlobalDataSource::Instance().animationEventIntParameter = 2;
  w.ui->SendControllerMessage(Vanto::GlobalConstans::UIMessageContent::AnimationEventProgress);
  EXPECT_TRUE(anim->IsPlaying());
  GlobalDataSource::Instance().animationEventIntParameter = 3;
  w.ui->SendControllerMessage(Vanto::GlobalConstans::UIMessageContent::AnimationEventProgress);
  EXPECT_FALSE(anim->IsPlaying());
}

// --- the timed statement -------------------------------------------------------------------

// Collect pays the timer gold and passes on at the next frame; x4 by a rewarded ad pays 4 times
// (25 -> 100, not 125), passes on 3 s later and skips the interstitial; a failed or silent ad
// shows the retry tip and pays nothing, and collect still works after it.
TEST(StatementTimerPanel, CollectAndQuadruple) {
  struct Case {
    const char* what;
    bool quadruple;
    Show show;
    bool silent;
    int paid;
    double passAfter;
  };
  const Case cases[] = {
      {"collect", false, Show::Rewarded, false, 25, 0.05},
      {"x4 rewarded", true, Show::Rewarded, false, 100, 3.0},
      {"x4 failed, then collect", true, Show::Failed, false, 25, 0.05},
      {"x4 timed out, then collect", true, Show::Silent, true, 25, 0.05},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DataSourceWorld w;
    ParkRewardRoot(w);
    StartAds(w, c.show, c.silent);
    kelvo::Player::Instance().SetMaxlevel(5);  // past the levels without an interstitial
    Finish(8, 0, ShootPhase::Gold);
    Battle().timerGold = 25;
    const int before = Coins();
    const int gains = kelvo::Player::Instance().GetLevelRewardGainCount(8);
    auto* panel = OpenPanel<StatementTimerPanelController>(w, Tag::StatementTimer);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Proxy().shootParam().winLose, WinOrLose::Win);
    EXPECT_EQ(kelvo::Player::Instance().GetLevelRewardGainCount(8), gains + 1);
    EXPECT_EQ(Coins(), before + 25) << "the coins shown are credited (and saved) on entry";
    w.world.StepSeconds(1.1);
    EXPECT_EQ(panel->s_goldText->text, "25");
    if (c.quadruple) {
      panel->s_quadrupleButton->onClick.Invoke();
      EXPECT_FALSE(panel->s_quadrupleButton->GetInteractable());
      w.world.StepSeconds(c.silent ? 5.5 : 1.5);
      if (c.show == Show::Rewarded) {
        EXPECT_EQ(Coins(), before + 100);
        EXPECT_GE(panel->s_goldNumber(), 25);  // counting on from 25 ...
        EXPECT_LT(panel->s_goldNumber(), 100);
        w.world.StepSeconds(1.1);
        EXPECT_EQ(panel->s_goldText->text, "100");  // ... to 100 in 1 s
      } else {
        EXPECT_EQ(GlobalDataSource::Instance().tipContent, "PLEASE RETRY IT LATER");
        EXPECT_TRUE(panel->s_quadrupleButton->GetInteractable());
        EXPECT_EQ(Coins(), before + 25);
        EXPECT_TRUE(w.ui->IsOpen(Tag::StatementTimer));
      }
    }
    if (!c.quadruple || c.show != Show::Rewarded) panel->s_sureButton->onClick.Invoke();
    EXPECT_EQ(Coins(), before + c.paid);
    EXPECT_FALSE(panel->s_sureButton->GetInteractable());
    const int interstitialsBefore = w.sdk.Calls("IronSource", "showInterstitial");
    w.world.StepSeconds(c.passAfter);
    EXPECT_FALSE(w.ui->IsOpen(Tag::StatementTimer));
    EXPECT_TRUE(w.ui->IsOpen(Tag::BattleReward));
    w.world.StepSeconds(2);
    EXPECT_EQ(Battle().isSkinInterstitial, c.paid == 100);
    if (c.paid == 100) {
      EXPECT_EQ(w.sdk.Calls("IronSource", "showInterstitial"), interstitialsBefore);
    }
    EXPECT_EQ(Coins(), before + c.paid);
    Battle().isSkinInterstitial = false;
  }
}

// Collect while the x4 ad is still loading, then the ad rewards: paid once, one pass step.
TEST(StatementTimerPanel, OneSettlementPerEntry) {
  DataSourceWorld w;
  ParkRewardRoot(w);
  auto& script = w.sdk.AdsScript();
  script.showDuration = 2.0;
  StartAds(w, Show::Rewarded);
  Finish(8, 0, ShootPhase::Gold);
  Battle().timerGold = 25;
  const int before = Coins();
  auto* panel = OpenPanel<StatementTimerPanelController>(w, Tag::StatementTimer);
  panel->s_quadrupleButton->onClick.Invoke();
  w.world.Step();
  panel->s_sureButton->onClick.Invoke();
  panel->s_sureButton->onClick.Invoke();
  w.world.StepSeconds(0.1);
  EXPECT_TRUE(w.ui->IsOpen(Tag::BattleReward));
  EXPECT_EQ(Proxy().GetMaxlevel(), 8);
  w.world.StepSeconds(6);  // the ad's late success, and any second pass step
  EXPECT_EQ(Coins(), before + 25);
  EXPECT_EQ(Battle().timerGold, 25);
  EXPECT_TRUE(w.ui->IsOpen(Tag::BattleReward));
  EXPECT_FALSE(w.ui->IsOpen(Tag::StatementTimer));
}

// Opened by the match end and by the timer HUD's end: one panel, one entry (one reward count).
// Timer gold 0 leaves the result lost, counts no reward, credits nothing and still passes on.
TEST(StatementTimerPanel, DoubleOpenAndNoTimerGold) {
  DataSourceWorld w;
  ParkRewardRoot(w);
  Finish(8, 0, ShootPhase::Fail);
  Battle().timerGold = 0;
  const int before = Coins();
  Battle().EndTimerGame();
  Battle().EndTimerGame();
  w.world.Step(2);
  auto* panel = dynamic_cast<StatementTimerPanelController*>(w.ui->FindController(Tag::StatementTimer));
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(w.ui->IsOpen(Tag::StatementTimer));
  EXPECT_EQ(Proxy().shootParam().winLose, WinOrLose::Lose);
  EXPECT_EQ(kelvo::Player::Instance().GetLevelRewardGainCount(8), 0);
  // No coins to multiply: the x4 ad is not offered (it used to play an ad that paid 0).
  EXPECT_FALSE(panel->s_quadrupleButton->GetGameObject()->GetActiveSelf());
  panel->s_sureButton->onClick.Invoke();
  w.world.Step(2);
  EXPECT_EQ(Coins(), before);
  EXPECT_TRUE(w.ui->IsOpen(Tag::BattleReward));
  EXPECT_EQ(Proxy().GetMaxlevel(), 0);  // a lost result raises nothing

  Finish(8, 0, ShootPhase::Gold);
  Battle().timerGold = 10;
  Battle().EndTimerGame();
  w.world.Step(2);
  EXPECT_TRUE(panel->s_quadrupleButton->GetGameObject()->GetActiveSelf());
  Battle().EndTimerGame();  // the second opener, while the panel is open
  w.world.Step(2);
  EXPECT_EQ(kelvo::Player::Instance().GetLevelRewardGainCount(8), 1);
}

// Closed (the level left another way) before the x4's pass step: no pass step, no crash; the
// level won and the coins were saved as the panel showed them.
TEST(StatementTimerPanel, ClosedBeforeThePassStep) {
  DataSourceWorld w;
  ParkRewardRoot(w);
  StartAds(w, Show::Rewarded);
  Finish(8, 0, ShootPhase::Gold);
  Battle().timerGold = 5;
  auto* panel = OpenPanel<StatementTimerPanelController>(w, Tag::StatementTimer);
  panel->s_quadrupleButton->onClick.Invoke();
  w.world.StepSeconds(1.5);
  EXPECT_EQ(Battle().timerGold, 20);
  w.ui->CloseController(Tag::StatementTimer);
  w.world.StepSeconds(4);
  EXPECT_FALSE(w.ui->IsOpen(Tag::BattleReward));
  EXPECT_EQ(Proxy().GetMaxlevel(), 8);
}

// --- the countdown settlement --------------------------------------------------------------

namespace {

CountdownSettlement* MakeSettlement(DataSourceWorld& w) {
  engine::GameObject* go = w.world.Instantiate("UnPack/CountDowSettle");
  return go ? go->GetComponent<CountdownSettlement>() : nullptr;
}

KT::Data::PlayerShootParam Collected(int coins, int diamonds) {
  KT::Data::PlayerShootParam p;
  p.getCurrencies = {{1, coins}, {2, diamonds}};
  return p;
}

bool Shown(const engine::Ref<engine::Button>& b) { return b && b->GetGameObject()->GetActiveSelf(); }

}  // namespace

// The battle view's copy with a x3 lottery buff: 40 -> 120 after the buff tip, paid unbanked;
// receive pays 120, a rewarded x4 pays 480; the buff is used once.
TEST(CountdownSettlement, BuffThenReceiveOrQuadruple) {
  for (bool quadruple : {false, true}) {
    SCOPED_TRACE(quadruple ? "x4" : "receive");
    DataSourceWorld w;
    StartAds(w, Show::Rewarded);
    UIManager::OnClearCurrency();
    Global::currLevel(8);
    engine::PlayerPrefs::SetString("8REWARD", "200");
    CountdownSettlement* s = MakeSettlement(w);
    ASSERT_NE(s, nullptr);
    s->OnSettleCurrency(Collected(40, 2));
    EXPECT_FALSE(Shown(s->clickToReceive));
    EXPECT_FALSE(Shown(s->doubleReward));
    s->PalyEnterAni();
    w.world.StepSeconds(0.2 + 1.3 + 1.0 + 0.6);  // event, count-up, buff tip, the buff's count
    EXPECT_EQ(s->dollarText->text, "120");
    EXPECT_EQ(s->diamondText->text, "6");
    EXPECT_TRUE(Shown(s->clickToReceive));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("8REWARD"));
    if (quadruple) {
      s->doubleReward->onClick.Invoke();
      s->doubleReward->onClick.Invoke();  // while the spinner turns: nothing more
      w.world.StepSeconds(1.5);
      EXPECT_EQ(w.sdk.Calls("IronSource", "showRewardedVideo"), 1);
      EXPECT_EQ(UIManager::TempCoins(), 480);
      EXPECT_EQ(UIManager::TempDiamonds(), 24);
      s->clickToReceive->onClick.Invoke();  // paid already
      w.world.StepSeconds(2.5);
      EXPECT_EQ(s->dollarText->text, "480");
    } else {
      s->clickToReceive->onClick.Invoke();
      s->doubleReward->onClick.Invoke();  // paid already
      w.world.StepSeconds(2.5);
      EXPECT_EQ(w.sdk.Calls("IronSource", "showRewardedVideo"), 0);
    }
    EXPECT_EQ(UIManager::TempCoins(), quadruple ? 480 : 120);

    CountdownSettlement* second = MakeSettlement(w);
    second->OnSettleCurrency(Collected(40, 0));
    EXPECT_TRUE(Shown(second->clickToReceive));  // no buff left
    second->PalyEnterAni();
    w.world.StepSeconds(3.5);
    EXPECT_EQ(second->dollarText->text, "40");
  }
}

// Receive while the x4 ad is loading pays once; the ad is cancelled and never pays after.
// A failed or timed-out x4 pays nothing and leaves receive usable.
TEST(CountdownSettlement, OnePaymentAndAdOutcomes) {
  struct Case {
    const char* what;
    Show show;
    bool silent;
    bool receiveDuringAd;
    int temp;
  };
  const Case cases[] = {
      {"receive while the ad loads", Show::Rewarded, false, true, 10},
      {"x4 failed, then receive", Show::Failed, false, false, 10},
      {"x4 timed out, then receive", Show::Silent, true, false, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DataSourceWorld w;
    w.sdk.AdsScript().showDuration = 2.0;
    StartAds(w, c.show, c.silent);
    UIManager::OnClearCurrency();
    Global::currLevel(8);
    CountdownSettlement* s = MakeSettlement(w);
    s->OnSettleCurrency(Collected(10, 0));
    s->doubleReward->onClick.Invoke();
    EXPECT_TRUE(s->rewardLoading->GetActiveSelf());
    if (c.receiveDuringAd) {
      w.world.Step();
      s->clickToReceive->onClick.Invoke();
      EXPECT_FALSE(s->rewardLoading->GetActiveSelf());
    } else {
      w.world.StepSeconds(3.5);
      EXPECT_FALSE(s->rewardLoading->GetActiveSelf());
      EXPECT_EQ(UIManager::TempCoins(), 0);
      s->clickToReceive->onClick.Invoke();
    }
    w.world.StepSeconds(6);
    EXPECT_EQ(UIManager::TempCoins(), c.temp);
  }
}

// Embedded in a result panel: the level's three-star coins go to the saved coins and the
// settlement closes itself; for an unlock panel the reward coins are saved and that panel closes.
TEST(CountdownSettlement, EmbeddedPayPaths) {
  DataSourceWorld w;
  UIManager::OnClearCurrency();
  CountdownSettlement* s = MakeSettlement(w);
  engine::Ref<engine::GameObject> settleObject(s->GetGameObject());
  auto* result = w.world.CreateWith<BattleResultPanel>("Result");
  result->TxtDollar = w.world.CreateWith<engine::Text>("ResultCoins");
  s->battleResultPanel = result;
  s->isWinPanel = true;
  s->ThreeStarCurrency(1);
  EXPECT_EQ(s->dollars, 44);
  const int before = Coins();
  s->clickToReceive->onClick.Invoke();
  w.world.Step();
  EXPECT_EQ(Coins(), before + 44);
  EXPECT_EQ(result->TxtDollar->GetText(), Global::CurrencyScaleConversion(Coins()));  // the panel's coins refreshed
  EXPECT_FALSE(settleObject);

  CountdownSettlement* reward = MakeSettlement(w);
  auto* unlock = w.world.CreateWith<UnlockPanel3D>("Unlock");
  engine::Ref<engine::GameObject> unlockObject(unlock->GetGameObject());
  reward->isWinPanel = true;
  reward->OnSettleReward_Currency(30, 5, unlock);
  reward->clickToReceive->onClick.Invoke();
  w.world.Step();
  EXPECT_EQ(Coins(), before + 74);
  EXPECT_FALSE(unlockObject);
  EXPECT_EQ(UIManager::TempCoins(), 0);
}

// Destroyed while the x4 tip plays: paid once at the ad's success, nothing runs after.
TEST(CountdownSettlement, ClosedBeforeTheClipEnds) {
  DataSourceWorld w;
  StartAds(w, Show::Rewarded);
  UIManager::OnClearCurrency();
  Global::currLevel(8);
  CountdownSettlement* s = MakeSettlement(w);
  s->OnSettleCurrency(Collected(10, 0));
  s->doubleReward->onClick.Invoke();
  w.world.StepSeconds(1.2);
  ASSERT_TRUE(s->paid());
  engine::Object::Destroy(s->GetGameObject());
  w.world.StepSeconds(4);
  EXPECT_EQ(UIManager::TempCoins(), 40);
}

// --- the revive panel ----------------------------------------------------------------------

namespace {

struct Revive {
  ResurrectionPanel* panel = nullptr;
  int plays = 0, quits = 0;
};

Revive MakeRevive(DataSourceWorld& w) {
  Revive r;
  engine::GameObject* go = w.world.Create("Resurrection");
  go->SetActive(false);
  r.panel = go->AddComponent<ResurrectionPanel>();
  r.panel->close = w.world.CreateWith<engine::Button>("Close");
  r.panel->playAD = w.world.CreateWith<engine::Button>("PlayAD");
  r.panel->btnFlagPlay = w.world.Create("Ready");
  r.panel->btnFlagLoading = w.world.Create("Loading");
  r.panel->countDown = w.world.CreateWith<engine::Text>("CountDown");
  r.panel->countDown_Txt = w.world.CreateWith<engine::Text>("CountDownTxt");
  go->SetActive(true);
  go->SetActive(false);
  return r;
}

}  // namespace

// The count-down shows 10, 9, ... 0 and stays open at 0; a rewarded ad runs the owner's
// OnPlayAD once and hides the panel; a failed ad restores the ready face; close runs Quit.
TEST(ResurrectionPanel, CountDownAdAndClose) {
  DataSourceWorld w;
  StartAds(w, Show::Failed);
  Revive r = MakeRevive(w);
  ResurrectionPanel* p = r.panel;
  p->OnFail([&r] { ++r.plays; }, [&r] { ++r.quits; });
  p->OnShow();
  EXPECT_EQ(p->countDown->text, "10");
  w.world.StepSeconds(1.05);
  EXPECT_EQ(p->countDown_Txt->text, "9");
  w.world.StepSeconds(12);
  EXPECT_EQ(p->countDown->text, "0");
  EXPECT_TRUE(p->GetGameObject()->GetActiveSelf());

  p->playAD->onClick.Invoke();
  EXPECT_TRUE(p->btnFlagLoading->GetActiveSelf());
  EXPECT_FALSE(p->playAD->GetInteractable());
  w.world.StepSeconds(1.5);
  EXPECT_EQ(r.plays, 0);
  EXPECT_TRUE(p->btnFlagPlay->GetActiveSelf());
  EXPECT_TRUE(p->playAD->GetInteractable());

  w.sdk.AdsScript().rewardedShow = Show::Rewarded;
  p->playAD->onClick.Invoke();
  w.world.StepSeconds(1.5);
  EXPECT_EQ(r.plays, 1);
  EXPECT_FALSE(p->GetGameObject()->GetActiveSelf());

  p->OnShow();
  p->close->onClick.Invoke();
  EXPECT_EQ(r.quits, 1);
  EXPECT_FALSE(p->GetGameObject()->GetActiveSelf());
}

// A count-up whose holder goes while it runs updates nothing more, and the text keeps the
// number it had reached.
TEST(StatementPanel, ACountUpOutlivedByItsTextStopsWithItsHolder) {
  testsupport::TestWorld world;
  engine::Text* text = world.CreateWith<engine::Text>("Gold");
  auto count = std::make_unique<GoldCountUp>();
  count->SetGold(text, 100, 1.0f, 0);
  world.StepSeconds(0.5);
  const std::string reached = text->GetText();
  EXPECT_NE(reached, "100");
  count.reset();
  world.StepSeconds(1.0);
  EXPECT_EQ(text->GetText(), reached);
}

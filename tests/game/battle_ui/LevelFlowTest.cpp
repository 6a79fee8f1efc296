// The level road on the shipped content: the guarded entry, the load behind the loading panel,
// the overlay with the opaque mask, the start of play and the fade to the HUD on unscaled
// time, the level end behind the blink and the next level's menu, and the replay.
#include <gtest/gtest.h>

#include "LevelFlowWorld.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "game/menus/MaskBGPanelController.h"
#include "game/startup/SplashView.h"
#include "game/data/GlobalDataSource.h"
#include "game/data/PlayerProxy.h"
#include "game/menus/LevelsMaker.h"
#include "game/menus/LoadingView.h"
#include "game/shooting/DragProcessor.h"
#include "support/LogCapture.h"

using KT::Data::ShootPhase;
using KT::Data::WinOrLose;
using levelflowtest::LevelFlowWorld;
using levelflowtest::Tag;

namespace {

KT::Data::PlayerProxy& Proxy() {
  KT::Data::PlayerProxy* proxy = BattleDataSource::Instance().playerProxy();
  EXPECT_NE(proxy, nullptr);
  return *proxy;
}

MaskBGPanelController* Mask(LevelFlowWorld& w) {
  return dynamic_cast<MaskBGPanelController*>(w.ui->FindController(Tag::MaskBG));
}

// Alpha of the mask's first image.
float MaskAlpha(LevelFlowWorld& w) {
  engine::GameObject* root = Mask(w) ? Mask(w)->Root() : nullptr;
  engine::Image* image =
      root && root->GetTransform()->GetChildCount() > 0
          ? root->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<engine::Image>()
          : nullptr;
  return image ? image->color.a : -1.0f;
}

}  // namespace

// Two entries in one frame: only the first loads, the level stays the first; once the battle
// has started its setup a new entry is accepted.
TEST(LevelEntry, SecondEntryBeforeTheRoundSetupIsIgnored) {
  LevelFlowWorld w;
  Messenger::Broadcast("ENTER_LEVEL", 1);
  Messenger::Broadcast("ENTER_LEVEL", 2);
  EXPECT_EQ(Global::currLevel(), 1);
  EXPECT_EQ(Proxy().param().choosenFieldID, 1);
  EXPECT_FALSE(GlobalDataSource::Instance().enterButtonInteractable);
  ASSERT_TRUE(w.StepUntilMenu());
  EXPECT_EQ(StaticObjectManager::Data().goField->GetName(), "UnPack/Bake_Military");
  EXPECT_EQ(Global::currLevel(), 1);

  Messenger::Broadcast("ENTER_LEVEL", 3);
  EXPECT_EQ(Global::currLevel(), 3);
  EXPECT_EQ(Proxy().param().choosenFieldID, 3);
}

// A level that cannot load releases the guard: the next entry goes through.
TEST(LevelEntry, FailedLoadReleasesTheGuard) {
  LevelFlowWorld w;
  testsupport::LogCapture log;
  Messenger::Broadcast("ENTER_LEVEL", 100000);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "battle load failed"));
  EXPECT_EQ(PrventMultipleCall::status(), PrventMultipleCall::RunningStatus::NotEntry);
  Messenger::Broadcast("ENTER_LEVEL", 1);
  EXPECT_EQ(Proxy().param().choosenFieldID, 1);
}

// The title's enter button, as the player presses it: "ENTER_LEVEL" with the next level and
// the title's loading view fading in; the loading panel of the panel framework is not opened
// (it used to be, under the title's own loading view).
TEST(LevelEntry, TheSplashEnterSendsTheLevelAndFadesItsLoadingViewIn) {
  LevelFlowWorld w;
  engine::GameObject* title = w.world.Instantiate("NEW_Prefabs/LoadingPanel_EN");
  ASSERT_TRUE(title);
  auto* splash = title->GetComponentInChildren<SplashView>(true);
  ASSERT_TRUE(splash && splash->login);
  splash->btnEnabled = true;  // as the splash mediator leaves it once the data is ready
  splash->LoginBtn();
  EXPECT_EQ(w.entered, std::vector<int>{1});
  EXPECT_FALSE(w.ui->IsOpen(Tag::Loading));
  w.world.Step();
  EXPECT_TRUE(title->GetTransform()->Find("LoadingView/Canvas")->GetGameObject()->GetActiveSelf());
  ASSERT_TRUE(w.StepUntilMenu());
  EXPECT_FALSE(w.ui->IsOpen(Tag::Loading));
  EXPECT_EQ(StaticObjectManager::Data().goField->GetName(), "UnPack/Bake_Military");
}

// Splash entry → level 1 behind the loading panel → the overlay with the opaque white mask (the
// mask replaced the loading panel) → start of play → the mask fades over 1 s of unscaled time,
// at time scale 0 too, then the score HUD opens → the level ends behind the blink → the next
// level's field loads, the blink opens and the overlay shows again with the mask.
TEST(LevelEntry, FromSplashEntryToTheHudAndOnToTheNextLevel) {
  LevelFlowWorld w;
  testsupport::LogCapture log;
  GlobalDataSource::Instance().SplashEnterAction();
  EXPECT_EQ(w.entered, std::vector<int>{1});
  EXPECT_TRUE(w.ui->IsOpen(Tag::Loading));
  ASSERT_TRUE(w.StepUntilMenu());
  EXPECT_EQ(StaticObjectManager::Data().goField->GetName(), "UnPack/Bake_Military");
  EXPECT_EQ(LevelSelecter::gameObject()->GetTransform()->GetParent(),
            w.ui->GetLayerTransform(Vanto::UILayer::Overlay));
  EXPECT_TRUE(w.ui->IsOpen(Tag::MaskBG));
  EXPECT_FALSE(w.ui->IsOpen(Tag::Loading));
  EXPECT_FLOAT_EQ(MaskAlpha(w), 1.0f);
  EXPECT_EQ(GlobalDataSource::Instance().gameState(), GlobalDataSource::UserGameState::Main);
  // The battle scene's shooter switches the drag source on when it is made; it takes no drag
  // before the start (its attend bit is still missing).
  EXPECT_TRUE(KT::Util::DragProcessor::IsActivated());
  w.StepUntil([] { return GlobalDataSource::Instance().enterButtonInteractable; });
  w.world.StepSeconds(2.0);  // nothing moves until start
  EXPECT_FLOAT_EQ(MaskAlpha(w), 1.0f);
  EXPECT_EQ(w.starts, 0);

  // The roller's Sure.
  engine::Time::SetTimeScale(0.0f);
  GlobalDataSource::Instance().EnterGame();
  EXPECT_FALSE(LevelSelecter::gameObject()->GetActiveSelf());
  EXPECT_TRUE(KT::Util::DragProcessor::IsActivated());
  EXPECT_EQ(w.starts, 1);
  EXPECT_EQ(GlobalDataSource::Instance().gameState(), GlobalDataSource::UserGameState::Game);
  ASSERT_TRUE(Mask(w)->IsFading());
  w.world.StepSeconds(0.5);
  EXPECT_NEAR(MaskAlpha(w), 0.5f, 0.03f);
  EXPECT_FALSE(w.ui->IsOpen(Tag::BattleNormal));
  w.world.StepSeconds(0.52);
  EXPECT_TRUE(w.ui->IsOpen(Tag::BattleNormal));
  EXPECT_FALSE(w.ui->IsOpen(Tag::MaskBG));  // replaced by the HUD
  engine::Time::SetTimeScale(1.0f);

  // A won level 1 ends behind the blink (as the reward panel's play button does).
  auto shot = Proxy().shootParam();
  shot.winLose = WinOrLose::Win;
  shot.phase = ShootPhase::Gold;
  Proxy().shootParam(shot);
  bool covered = false;
  engine::Action<> play([&covered] {
    covered = true;
    BattleDataSource::Instance().OnGameOver(false);
  });
  Messenger::Broadcast("OpenBlinkEffect", play);
  EXPECT_TRUE(w.blink->GetGameObject()->GetActiveSelf());
  ASSERT_TRUE(w.StepUntil([&covered] { return covered; }, 60));
  EXPECT_GE(w.blinkImage->color.a, BlinkEffect::COVERED_ALPHA);
  EXPECT_EQ(w.entered, (std::vector<int>{1, 2}));
  EXPECT_TRUE(BattleDataSource::Instance().isPass);
  ASSERT_TRUE(w.StepUntilMenu());
  EXPECT_EQ(Global::currLevel(), 2);
  EXPECT_TRUE(w.ui->IsOpen(Tag::MaskBG));
  EXPECT_FLOAT_EQ(MaskAlpha(w), 1.0f);
  EXPECT_FALSE(BattleDataSource::Instance().isPass);  // taken by the overlay
  // The overlay's wheel stands on level 2 and plays its pass animation.
  auto* wheel = UIPlugs::ScrollCircleMaker::LevelsMaker::instance();
  ASSERT_NE(wheel, nullptr);
  EXPECT_TRUE(wheel->isAnim);
  EXPECT_EQ(wheel->selectIndex, 1);
  // Then it glides on to level 2, which is selected without a reload.
  EXPECT_TRUE(w.StepUntil([wheel] { return !wheel->isAnim && wheel->selectIndex == 2; }, 240));
  // The loader's open signal clears the blink.
  ASSERT_TRUE(w.StepUntil([&w] { return !w.blink->GetGameObject()->GetActiveSelf(); }, 120));
  // The wheel comes to rest on level 2, already loaded: no reload.
  const float seat2 = UIPlugs::ScrollCircleMaker::LevelItem::GetLocation(2);
  EXPECT_TRUE(w.StepUntil([wheel, seat2] { return wheel->scrollViewHelper->GetNowSet() == seat2; }, 120));
  w.world.StepSeconds(0.5);
  EXPECT_EQ(wheel->scrollViewHelper->GetNowSet(), seat2);
  EXPECT_EQ(wheel->selectIndex, 2);
  EXPECT_EQ(w.entered, (std::vector<int>{1, 2}));
}

// A replay goes straight into play: no mask, no fade; the HUD opens as the overlay shows.
TEST(LevelEntry, ReplaySkipsMenuAndFade) {
  LevelFlowWorld w;
  Messenger::Broadcast("ENTER_LEVEL", 1);
  ASSERT_TRUE(w.StepUntilMenu());
  GlobalDataSource::Instance().EnterGame();
  w.world.StepSeconds(1.1);
  ASSERT_TRUE(w.ui->IsOpen(Tag::BattleNormal));

  BattleDataSource::Instance().OnGameOver(true);
  EXPECT_EQ(w.entered, (std::vector<int>{1, 1}));
  EXPECT_TRUE(LevelSelecter::IsAutoEnter());
  const int startsBefore = w.starts;
  ASSERT_TRUE(w.StepUntil([&w, startsBefore] { return w.starts > startsBefore; }));
  EXPECT_FALSE(LevelSelecter::IsAutoEnter());
  EXPECT_FALSE(LevelSelecter::gameObject()->GetActiveSelf());
  EXPECT_TRUE(w.ui->IsOpen(Tag::BattleNormal));
  EXPECT_FALSE(w.ui->IsOpen(Tag::MaskBG));
  EXPECT_EQ(GlobalDataSource::Instance().gameState(), GlobalDataSource::UserGameState::Game);
}

// The start button on a timed level whose reward was collected: a tip, no roller.
TEST(LevelEntry, StartButtonRefusesACollectedTimedLevel) {
  LevelFlowWorld w;
  Messenger::Broadcast("ENTER_LEVEL", 8);  // a timed level
  ASSERT_TRUE(w.StepUntilMenu());
  kelvo::Player::Instance().SetLevelRewardGainCount(8, 1);
  LevelSelecter::instance()->OpenRoller();
  EXPECT_EQ(GlobalDataSource::Instance().tipContent, "The level can only be challenged once");
  EXPECT_FALSE(w.ui->IsOpen(Tag::Roller));
}

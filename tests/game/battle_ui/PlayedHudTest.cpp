// The timer, wave and target-state HUDs during played levels of the shipped content: entered
// with "ENTER_LEVEL", started through the roller's start, their held state read against the
// battle's own values while the battle runs.
#include <gtest/gtest.h>

#include "LevelFlowWorld.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "game/battle_ui/BattleTimerPanelController.h"
#include "game/battle_ui/FrisbeeUIPanelController.h"
#include "game/shooting/HudLookups.h"
#include "game/shooting/TargetStateContrlUI.h"
#include "game/data/GlobalDataSource.h"
#include "game/shooting/ShootView.h"

using levelflowtest::LevelFlowWorld;
using levelflowtest::Tag;

namespace {

// The battle view: it hides its HUD while the menu stands over the level, and play shows it.
ShootView* View() { return engine::GameObject::FindObjectOfType<ShootView>(true); }

// Enters the level, starts it and steps until `panel` is open.
bool Play(LevelFlowWorld& w, int level, Tag panel) {
  Messenger::Broadcast("ENTER_LEVEL", level);
  if (!w.StepUntilMenu()) return false;
  w.StepUntil([] { return GlobalDataSource::Instance().enterButtonInteractable; });
  GlobalDataSource::Instance().EnterGame();
  return w.StepUntil([&w, panel] { return w.ui->IsOpen(panel); }, 600);
}

}  // namespace

// Timed level 8 (30 s): the clock starts after the start countdown, its text and bar follow the
// battle time the HUD counts down, and the time-out leads to the timed statement. (The battle
// is ready before the HUD has opened on this content: the HUD takes the countdown as it opens.)
TEST(PlayedHud, TimedLevelClockBarAndTimeOut) {
  LevelFlowWorld w;
  ASSERT_TRUE(Play(w, 8, Tag::BattleTimer));
  ASSERT_NE(View(), nullptr);
  EXPECT_TRUE(View()->GetGameObject()->GetActiveInHierarchy()) << "the battle HUD shows once play starts";
  auto* panel = dynamic_cast<BattleTimerPanelController*>(w.ui->FindController(Tag::BattleTimer));
  engine::GameObject* root = panel->Root();
  auto text = [root] { return hud::ComponentAt<engine::Text>(root, "Line/Line (1)/Content")->text; };
  auto bar = [root] {
    return hud::ComponentAt<engine::RectTransform>(root, "Line/Line (1)/Line (2)")->GetOffsetMax().x;
  };
  BattleDataSource& battle = BattleDataSource::Instance();
  EXPECT_EQ(text(), "00:30");
  EXPECT_FLOAT_EQ(bar(), 0.0f);
  ASSERT_TRUE(w.StepUntil([panel] { return panel->IsClockRunning(); }, 60 * 10));
  EXPECT_FLOAT_EQ(battle.currentBattleTime(), 30.0f);
  for (int second = 0; second < 20; ++second) {
    w.world.StepSeconds(1.0);
    EXPECT_EQ(text(), BattleTimerPanelController::TimerText(battle.currentBattleTime()));
    EXPECT_NEAR(bar(), BattleTimerPanelController::BarEnd(battle.currentBattleTime() / 30.0f), 1e-3f);
  }
  EXPECT_NEAR(battle.currentBattleTime(), 10.0f, 0.05f);
  const int frame = engine::Time::GetFrameCount();
  ASSERT_TRUE(w.StepUntil([&w] { return w.ui->IsOpen(Tag::StatementTimer); }, 60 * 15));
  // 10 s of clock and the 1 s time-out clip.
  EXPECT_NEAR((engine::Time::GetFrameCount() - frame) / 60.0f, 11.0f, 0.1f);
  EXPECT_EQ(text(), "00:00");
  EXPECT_FLOAT_EQ(bar(), -360.0f);
}

// Shotgun level 5 of two rounds: the wave HUD opens beside the score HUD with the first wave's
// banner, counter and pieces; the battle view's own target-state counter is kept up to date but
// not shown (it stood beside the wave HUD's and never fell).
TEST(PlayedHud, MultiRoundShotgunWaveAndTargetState) {
  LevelFlowWorld w;
  ASSERT_TRUE(Play(w, 5, Tag::FrisbeeUI));
  EXPECT_TRUE(w.ui->IsOpen(Tag::BattleNormal));
  auto* panel = dynamic_cast<FrisbeeUIPanelController*>(w.ui->FindController(Tag::FrisbeeUI));
  BattleDataSource& battle = BattleDataSource::Instance();
  ASSERT_TRUE(w.StepUntil([&battle] { return !battle.frisbeeObjList.empty(); }, 60 * 10));
  engine::GameObject* root = panel->Root();
  const std::string count =
      std::to_string(battle.residueTargetCount) + "/" + std::to_string(battle.currRoundTargetCount);
  EXPECT_EQ(battle.currRoundTargetCount, 3);
  EXPECT_EQ(hud::ComponentAt<engine::Text>(root, "FrisbeeUI/WaveNumberText")->text, count);
  EXPECT_EQ(hud::ComponentAt<engine::Text>(root, "GO/wave/Bg/Number")->text, "1");
  EXPECT_EQ(panel->Markers().size(), 3u);
  EXPECT_EQ(panel->Arrows().size(), 3u);
  ShootView* view = View();
  ASSERT_NE(view, nullptr);
  TargetStateContrlUI* state = view->targetStateContrlUI.Get();
  ASSERT_NE(state, nullptr);
  EXPECT_FALSE(state->GetGameObject()->GetActiveSelf());
  EXPECT_EQ(state->targetCount->text, "3/3");
  // The shipped wave targets have no control speed: their markers stay at the track's left end.
  w.world.StepSeconds(2.0);
  for (const auto& marker : panel->Markers()) EXPECT_FLOAT_EQ(marker->GetLocalPosition().x, -160.0f);

  // A target of the wave dies (as a hit kills it): the wave counter falls, the view's stays.
  TargetObject* first = battle.frisbeeObjList.front().Get();
  ASSERT_NE(first, nullptr);
  first->IsDead(true);
  EXPECT_EQ(hud::ComponentAt<engine::Text>(root, "FrisbeeUI/WaveNumberText")->text, "2/3");
  EXPECT_FALSE(panel->Markers()[0]->GetGameObject()->GetActiveSelf());
  EXPECT_EQ(state->targetCount->text, "3/3");
}

// The timer HUD and the time-limit bar: the mm:ss text, the bar, the clock started by the
// countdown and stopped by the time-out, the coin pop-ups and their return to the pool, and
// GameCountDown's colours and warning.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "LevelFlowWorld.h"
#include "engine/Core/Time.h"
#include "engine/UI/Text.h"
#include "game/battle_ui/BattleTimerPanelController.h"
#include "game/shooting/GameCountDown.h"
#include "game/shooting/HudLookups.h"
#include "game/data/GlobalDataSource.h"
#include "support/LogCapture.h"

using levelflowtest::LevelFlowWorld;
using levelflowtest::Tag;
using Msg = Vanto::GlobalConstans::UIMessageContent;

namespace {

// The timer HUD of a 60 s battle, open as the battle opens it.
struct TimerHud {
  TimerHud() {
    BattleDataSource& battle = BattleDataSource::Instance();
    battle.s_maxBattleTime = 60.0f;
    battle.currentBattleTime(60.0f);
    w.ui->OpenControllerr<BattleTimerPanelController>(Tag::BattleTimer);
    panel = dynamic_cast<BattleTimerPanelController*>(w.ui->FindController(Tag::BattleTimer));
  }
  std::string Text() const {
    return hud::ComponentAt<engine::Text>(panel->Root(), "Line/Line (1)/Content")->text;
  }
  float BarEnd() const {
    return hud::ComponentAt<engine::RectTransform>(panel->Root(), "Line/Line (1)/Line (2)")->GetOffsetMax().x;
  }
  engine::GameObject* Child(const char* path) const { return hud::ChildAt(panel->Root(), path); }

  LevelFlowWorld w;
  BattleTimerPanelController* panel = nullptr;
};

}  // namespace

TEST(TimerHud, MinutesAndSecondsOfTheTimeLeft) {
  const struct {
    float seconds;
    const char* text;
  } cases[] = {{125.7f, "02:05"},   {3600.0f, "60:00"},
               {6000.0f, "100:00"}, {59.99f, "00:59"},
               {0.0f, "00:00"},     {-0.4f, "00:00"},
               {-75.0f, "00:00"},   {std::numeric_limits<float>::quiet_NaN(), "00:00"}};
  for (const auto& c : cases)
    EXPECT_EQ(BattleTimerPanelController::TimerText(c.seconds), c.text) << c.seconds;
}

// Full at open; the countdown clip (3 s) starts the clock; 30 s later 00:30 and the bar at
// -180; game time 0 stops it; at 0 the time-out clip plays once and the timed statement opens.
TEST(TimerHud, ClockRunsFromTheCountdownToTheTimeOut) {
  TimerHud h;
  ASSERT_NE(h.panel, nullptr);
  EXPECT_EQ(h.Text(), "01:00");
  EXPECT_FLOAT_EQ(h.BarEnd(), 0.0f);
  h.w.world.StepSeconds(1.0);
  EXPECT_FLOAT_EQ(BattleDataSource::Instance().currentBattleTime(), 60.0f);  // no countdown yet

  h.w.ui->SendControllerMessage(Msg::OpenTimerAnimation);
  EXPECT_TRUE(h.Child("CountDownBegan/BG")->GetActiveSelf());
  h.w.world.StepSeconds(2.9);
  EXPECT_FALSE(h.panel->IsClockRunning());
  EXPECT_EQ(h.Text(), "01:00");
  h.w.world.StepSeconds(0.2);
  EXPECT_TRUE(h.panel->IsClockRunning());
  EXPECT_FALSE(h.Child("CountDownBegan/BG")->GetActiveSelf());
  h.w.world.StepSeconds(29.85);  // 29.95 s of clock
  EXPECT_EQ(h.Text(), "00:30");
  EXPECT_NEAR(h.BarEnd(), -180.0f, 1.0f);

  engine::Time::SetTimeScale(0.0f);
  const float frozen = BattleDataSource::Instance().currentBattleTime();
  h.w.world.StepSeconds(5.0);
  EXPECT_FLOAT_EQ(BattleDataSource::Instance().currentBattleTime(), frozen);
  engine::Time::SetTimeScale(1.0f);

  ASSERT_TRUE(h.w.StepUntil([&h] { return !h.panel->IsClockRunning(); }, 60 * 40));
  EXPECT_EQ(h.Text(), "00:00");
  EXPECT_FLOAT_EQ(h.BarEnd(), -360.0f);
  EXPECT_TRUE(h.Child("CountDownBegan/TimeOut")->GetActiveSelf());
  EXPECT_FALSE(h.w.ui->IsOpen(Tag::StatementTimer));
  h.w.world.StepSeconds(1.1);  // the time-out clip
  EXPECT_FALSE(h.Child("CountDownBegan/TimeOut")->GetActiveSelf());
  EXPECT_TRUE(h.w.ui->IsOpen(Tag::StatementTimer));
}

// A panel closed while its time-out clip plays never opens the statement.
TEST(TimerHud, ExitDuringTheTimeOutOpensNoStatement) {
  TimerHud h;
  BattleDataSource::Instance().currentBattleTime(0.0f);
  EXPECT_TRUE(h.Child("CountDownBegan/TimeOut")->GetActiveSelf());
  BattleDataSource::Instance().CloseBattleUI();
  h.w.world.StepSeconds(2.0);
  EXPECT_FALSE(h.w.ui->IsOpen(Tag::StatementTimer));
}

// Two paying hits: two pop-ups at their own points with their coins; leaving the battle while
// they show returns both to the pool; a later hit's pop-up returns by itself after its clip.
TEST(TimerHud, CoinPopUpsAndTheirReturn) {
  TimerHud h;
  BattleDataSource& battle = BattleDataSource::Instance();
  battle.mainCamera = nullptr;
  battle.goldUIPosition = {100, 200, 0};
  battle.timerGold = 0;
  battle.HitTarget(5, {});
  battle.goldUIPosition = {300, 400, 0};
  battle.HitTarget(7, {});
  EXPECT_EQ(battle.timerGold, 12);
  ASSERT_EQ(h.panel->PopUpCount(), 2u);
  std::vector<std::string> coins;
  engine::Transform* root = h.panel->Root()->GetTransform();
  std::vector<glm::vec3> places;
  for (int i = 0; i < root->GetChildCount(); ++i)  // the pop-ups are the children with a "Content"
    if (engine::Transform* c = root->GetChild(i)->Find("Content")) {
      coins.push_back(c->GetGameObject()->GetComponent<engine::Text>()->text);
      places.push_back(root->GetChild(i)->GetPosition());
    }
  EXPECT_EQ(coins, (std::vector<std::string>{"5", "7"}));
  EXPECT_EQ(places, (std::vector<glm::vec3>{{100, 200, 0}, {300, 400, 0}}));
  const Vanto::ObjectPool::PoolLabel label{Vanto::ObjectPool::PoolType::UI_Game, "GoldUIItem"};
  battle.CloseBattleUI();
  EXPECT_EQ(h.panel->PopUpCount(), 0u);
  EXPECT_EQ(Vanto::ObjectPool::Instance()->ParkedCount(label), 2);

  h.w.ui->OpenControllerr<BattleTimerPanelController>(Tag::BattleTimer);
  battle.HitTarget(3, {});
  EXPECT_EQ(h.panel->PopUpCount(), 1u);
  h.w.world.StepSeconds(0.9);  // its clip is 0.8 s
  EXPECT_EQ(h.panel->PopUpCount(), 0u);
  EXPECT_EQ(Vanto::ObjectPool::Instance()->ParkedCount(label), 2);
}

// A battle started with the roller's x3 coins: each paying hit pays three times its price, as
// the badge by the coins says (the timed statement paid the bare price: the x3 was never paid).
TEST(TimerHud, RollerMultiplierPaysOnEveryHit) {
  TimerHud h;
  BattleDataSource& battle = BattleDataSource::Instance();
  battle.mainCamera = nullptr;
  battle.timerGold = 0;
  GlobalDataSource::Instance().goldMultiple = 3;
  battle.HitTarget(5, {});
  battle.HitTarget(7, {});
  GlobalDataSource::Instance().goldMultiple = 1;
  EXPECT_EQ(battle.timerGold, 36);
  EXPECT_EQ(battle.goldUIValue, 21);
}

// The bar's colour by the share left; the warning comes once, with 5 s or less but not at 0,
// and sounds SE_WARNING each second four times, then SE_GAMEOVER.
TEST(GameCountDownBar, ColoursAndTheWarning) {
  LevelFlowWorld w;
  engine::GameObject* go = w.world.Instantiate("Prefabs/UI/ShootRootPanelCompared");
  ASSERT_NE(go, nullptr);
  engine::Transform* t = go->GetTransform()->Find("CountDown");
  t->SetParent(nullptr);  // the battle view hides its own root on its first frame
  t->GetGameObject()->SetActive(true);
  auto* bar = t->GetGameObject()->GetComponent<GameCountDown>();
  ASSERT_NE(bar, nullptr);
  EXPECT_FLOAT_EQ(bar->mSlider->GetValue(), 1.0f);
  const struct {
    float progress;
    engine::Sprite* sprite;
  } colours[] = {{1.0f, bar->slider_blue.Get()},    {0.66f, bar->slider_blue.Get()},
                 {0.65f, bar->slider_yellow.Get()}, {0.33f, bar->slider_yellow.Get()},
                 {0.32f, bar->slider_red.Get()},    {0.0f, bar->slider_red.Get()}};
  for (const auto& c : colours) {
    bar->OnCountDown(6.0f, c.progress);
    EXPECT_EQ(bar->sliderFill->sprite.Get(), c.sprite) << c.progress;
    EXPECT_FLOAT_EQ(bar->mSlider->GetValue(), c.progress);
  }
  EXPECT_TRUE(bar->isWarning);
  bar->OnCountDown(0.0f, 0.0f);
  EXPECT_TRUE(bar->isWarning);  // no warning at 0
  EXPECT_EQ(bar->minute, 0);

  testsupport::LogCapture log;
  auto warnings = [&log] { return log.Count(engine::LogType::Info, "SE_WARNING playing"); };
  auto gameOvers = [&log] { return log.Count(engine::LogType::Info, "SE_GAMEOVER playing"); };
  bar->OnCountDown(65.0f, 0.9f);
  EXPECT_EQ(bar->minute, 1);
  EXPECT_EQ(bar->second, 5);
  bar->OnCountDown(5.0f, 0.1f);
  EXPECT_FALSE(bar->isWarning);
  EXPECT_TRUE(bar->sliaderAni->IsPlaying("WarningAni"));
  w.world.Step();  // the sound starts on its channel in the next frame
  EXPECT_EQ(warnings(), 1);
  w.world.StepSeconds(3.0);
  EXPECT_EQ(warnings(), 4);
  EXPECT_EQ(gameOvers(), 0);
  w.world.StepSeconds(1.0);
  EXPECT_EQ(gameOvers(), 1);
  bar->OnCountDown(4.0f, 0.1f);  // once per component life
  w.world.StepSeconds(2.0);
  EXPECT_EQ(warnings(), 4);
}

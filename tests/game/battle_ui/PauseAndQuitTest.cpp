// The battle's pause panel in a played battle (time stands still while it is shown, the same
// match goes on after it), its leaving buttons with and without a blink listening, and the
// older quit dialog's fade states.
#include <gtest/gtest.h>

#include "../shooting/MatchWorld.h"
#include "engine/Animation/AnimationClip.h"
#include "engine/Core/Time.h"
#include "engine/UI/Image.h"
#include "game/battle_ui/BlinkEffect.h"
#include "game/shooting/HudLookups.h"
#include "game/menus/LevelSelecter.h"
#include "game/menus/PauseCtrl.h"
#include "game/battle_ui/QuitView.h"
#include "game/menus/ShootQuitPanelController.h"
#include "game/core/Messenger.h"
#include "game/data/GlobalDataSource.h"
#include "game/data/MuteType.h"
#include "game/menus/GameView.h"

namespace {

using KT::Data::ShootPhase;
using matchtest::Hit;
using matchtest::MatchWorld;
using Tag = Vanto::GlobalConstans::UITag;
using Msg = Vanto::GlobalConstans::UIMessageContent;

// The battle HUD as the battle opens it: the mask comes up and its fade opens the HUD.
Vanto::UISubController* OpenHud(MatchWorld& m, Tag hud) {
  for (int i = 0; i < 10 && !m.w.ui->IsOpen(Tag::MaskBG); ++i) m.w.world.Step();
  m.w.ui->SendControllerMessage(Msg::AutoUpdateMaskBGColor);
  m.w.world.StepSeconds(1.1);
  return m.w.ui->IsOpen(hud) ? m.w.ui->FindController(hud) : nullptr;
}

ShootQuitPanelController* PausePanel(MatchWorld& m) {
  return dynamic_cast<ShootQuitPanelController*>(m.w.ui->FindController(Tag::ShootQuit));
}

engine::Button* PanelButton(MatchWorld& m, const char* name) {
  return hud::ComponentAt<engine::Button>(PausePanel(m)->Root(), std::string("Frame/") + name);
}

}  // namespace

// Mid-battle the HUD's menu button opens the pause panel: game time runs out the enter clip
// and then stands still (clock, level timer, scaled waits); closing it lets the same match go
// on to its end.
TEST(PausePanel, PausingMidBattleFreezesTimeAndTheSameMatchGoesOn) {
  struct Case {
    int level;
    Tag hud;
  };
  for (Case c : {Case{1, Tag::BattleNormal}, Case{8, Tag::BattleTimer}}) {
    SCOPED_TRACE(c.level);
    MatchWorld m(c.level, 5);
    Vanto::UISubController* hud = OpenHud(m, c.hud);
    ASSERT_TRUE(hud);
    TargetObject* ring = m.AddTarget(0, c.level == 1 ? 101 : 801);
    m.Shoot({{ring, 10, false}});
    // Play has started: the view is shown and a timed level's clock runs.
    m.view->SetActiveTrue();
    m.view->timerEnable = c.level == 8;
    m.w.world.StepSeconds(0.5);
    const float elapsed = m.view->elapsedTime;

    // The HUD's own button (its child "MenuBtn"), clicked (this world has no event system).
    engine::Button* menu = hud::ComponentAt<engine::Button>(hud->Root(), "MenuBtn");
    ASSERT_TRUE(menu);
    menu->onClick.Invoke();
    ASSERT_TRUE(m.Open(Tag::ShootQuit));
    EXPECT_EQ(PausePanel(m)->Title()->text, "STAGE " + std::to_string(c.level));
    EXPECT_FLOAT_EQ(engine::Time::GetTimeScale(), 1.0f) << "time runs while the enter clip plays";
    m.w.world.StepSeconds(0.3);  // "PanelEnter" is 0.25 s
    ASSERT_FLOAT_EQ(engine::Time::GetTimeScale(), 0.0f);

    bool waited = false;
    engine::Tween::DelayedCall(0.5f, engine::Action<>([&waited] { waited = true; }));
    const float gameTime = engine::Time::GetTime();
    const float frozenElapsed = m.view->elapsedTime;
    m.w.world.StepSeconds(3.0);
    EXPECT_FLOAT_EQ(engine::Time::GetTime(), gameTime);
    EXPECT_FLOAT_EQ(m.view->elapsedTime, frozenElapsed);
    EXPECT_FALSE(waited);
    if (c.level == 8) {
      EXPECT_GT(frozenElapsed, elapsed);
    }

    PanelButton(m, "CloseButton")->onClick.Invoke();
    EXPECT_FALSE(m.Open(Tag::ShootQuit));
    EXPECT_FLOAT_EQ(engine::Time::GetTimeScale(), 1.0f);
    m.w.world.StepSeconds(0.6);
    EXPECT_TRUE(waited);
    if (c.level == 8) {
      EXPECT_GT(m.view->elapsedTime, frozenElapsed);
    }
    EXPECT_TRUE(m.w.entered.empty()) << "closing the pause leaves the battle as it was";

    if (c.level == 1) {
      // The same match: the shot before the pause counts toward its end (gold at 40; the
      // HUD then flies the bullets left to the crown).
      for (int i = 0; i < 3; ++i) m.Shoot({{ring, 10, false}});
      m.w.world.StepSeconds(3.0);
      EXPECT_TRUE(m.mediator->isMatchEnd);
      const KT::Data::PlayerShootParam r = MatchWorld::Proxy().shootParam();
      EXPECT_GE(r.score, 40);
      EXPECT_EQ(r.arrowed, 4);
      EXPECT_TRUE(r.phase == ShootPhase::Gold || r.phase == ShootPhase::Crown);
    } else {
      m.view->OnElapsedTimeUpdate(31.0f);
      m.w.world.StepSeconds(1.1);
      EXPECT_NE(m.Stored(), ShootPhase::None) << "the timed match ends as it would have";
    }
  }
}

// Replace and home each end the battle through the level end and close the panel: behind the
// blink once the screen is covered, or at once when no blink listens (never stuck at time 0).
TEST(PausePanel, LeavingWithAndWithoutABlinkListener) {
  struct Case {
    bool replace, blink;
  };
  for (Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
    SCOPED_TRACE(testing::Message() << (c.replace ? "replace" : "home")
                                    << (c.blink ? " behind the blink" : " alone"));
    MatchWorld m(1, 5);
    ASSERT_TRUE(OpenHud(m, Tag::BattleNormal));
    BlinkEffect* blink = nullptr;
    if (c.blink) {
      engine::GameObject* go = m.w.world.Create("BlinkCanvas");
      blink = go->AddComponent<BlinkEffect>();
      blink->m_image = go->AddComponent<engine::Image>();
      m.w.world.Step();
    }
    ASSERT_EQ(Messenger::ListenerCount("OpenBlinkEffect") > 0, c.blink);
    LevelSelecter::IsAutoEnter() = false;
    m.w.ui->OpenControllerr<ShootQuitPanelController>(Tag::ShootQuit);
    m.w.world.StepSeconds(0.3);
    ASSERT_FLOAT_EQ(engine::Time::GetTimeScale(), 0.0f);

    PanelButton(m, c.replace ? "ReplaceButton" : "HomeButton")->onClick.Invoke();
    EXPECT_EQ(m.w.entered, std::vector<int>{1}) << "the level end reloads the same level";
    EXPECT_EQ(LevelSelecter::IsAutoEnter(), c.replace) << "replace skips the menu";
    if (c.blink) {
      EXPECT_TRUE(m.Open(Tag::ShootQuit)) << "closed once the screen is covered";
      m.w.world.StepSeconds(0.6);  // the blink counts unscaled time
    }
    EXPECT_FALSE(m.Open(Tag::ShootQuit));
    EXPECT_FLOAT_EQ(engine::Time::GetTimeScale(), 1.0f);
    EXPECT_FALSE(m.Open(Tag::BattleNormal)) << "the battle panels are closed";
    LevelSelecter::IsAutoEnter() = false;
  }
}

// Closed before the enter clip ends, the pending time stop is dropped; opened with music muted
// the switch shows it without changing the mute bits.
TEST(PausePanel, EarlyCloseAndSwitchesAsSaved) {
  MatchWorld m(12);
  GlobalDataSource::Instance().muteType(static_cast<std::int16_t>(KT::Sound::MuteType::BG));
  m.w.ui->OpenControllerr<ShootQuitPanelController>(Tag::ShootQuit);
  ShootQuitPanelController* panel = PausePanel(m);
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->Title()->text, "STAGE 12");
  EXPECT_TRUE(panel->MusicToggle()->GetIsOn());
  EXPECT_FALSE(panel->VolumeToggle()->GetIsOn());
  EXPECT_EQ(GlobalDataSource::Instance().muteType(), static_cast<std::int16_t>(KT::Sound::MuteType::BG));
  m.w.world.StepSeconds(0.1);
  PanelButton(m, "CloseButton")->onClick.Invoke();
  m.w.world.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(engine::Time::GetTimeScale(), 1.0f);
  // The player's switch does change the bits.
  m.w.ui->OpenControllerr<ShootQuitPanelController>(Tag::ShootQuit);
  panel->VolumeToggle()->SetIsOn(true);
  EXPECT_EQ(GlobalDataSource::Instance().muteType(), static_cast<std::int16_t>(KT::Sound::MuteType::ALL));
  GlobalDataSource::Instance().muteType(0);
}

namespace {

// The quit dialog's menu part (outside a battlefield scene): a 0.5 s fade-in, a 0.2 s fade-out.
struct QuitDialog {
  explicit QuitDialog(MatchWorld& m) {
    for (const auto& [name, length] :
         {std::pair{"GameQuitFadeIn", 0.5f}, std::pair{"GameQuitFadeOut", 0.2f}}) {
      auto clip = std::make_unique<engine::AnimationClip>();
      clip->SetName(name);
      clip->length = length;
      clip->frameRate = 30.0f;
      clips.push_back(std::move(clip));
    }
    engine::GameObject* go = m.w.world.Create("QuitDialog");
    go->SetActive(false);
    view = go->AddComponent<QuitView>();
    engine::GameObject* part = m.w.world.Create("GameQuit");
    part->GetTransform()->SetParent(go->GetTransform(), false);
    engine::Animation* anim = part->AddComponent<engine::Animation>();
    for (auto& clip : clips) anim->AddClip(clip.get(), clip->GetName());
    view->aniGameQuit = anim;
    view->GameQuit = part;
    view->children.push_back(part);
    go->SetActive(true);
    m.w.world.Step();
  }
  std::vector<std::unique_ptr<engine::AnimationClip>> clips;
  QuitView* view = nullptr;
};

}  // namespace

// The dialog opens only from None or FadeOut_End; a fade-out from any state ends in
// FadeOut_End, and a fade-in still running never marks a closed dialog as shown.
TEST(QuitDialog, FadeStateTable) {
  using S = QuitView::QuitStatus;
  MatchWorld m(1);
  QuitDialog d(m);
  QuitView* v = d.view;
  EXPECT_EQ(v->Status, S::None);
  EXPECT_FALSE(v->GameQuit->GetActiveSelf()) << "every child starts hidden";

  v->showQuit_View();
  EXPECT_EQ(v->Status, S::FadeIn_Begin);
  EXPECT_TRUE(v->GameQuit->GetActiveSelf());
  v->showQuit_View();  // while fading in: ignored
  EXPECT_EQ(v->Status, S::FadeIn_Begin);
  m.w.world.StepSeconds(0.6);
  EXPECT_EQ(v->Status, S::FadeIn_End);
  v->showQuit_View();  // shown: ignored
  EXPECT_EQ(v->Status, S::FadeIn_End);

  v->CanelGameQuit();
  EXPECT_EQ(v->Status, S::FadeOut_Begin);
  v->showQuit_View();  // fading out: ignored
  EXPECT_EQ(v->Status, S::FadeOut_Begin);
  m.w.world.StepSeconds(0.3);
  EXPECT_EQ(v->Status, S::FadeOut_End);
  EXPECT_FALSE(v->GameQuit->GetActiveSelf());

  // Reopened after fading out, then cancelled mid fade-in: it ends closed, not shown.
  v->showQuit_View();
  EXPECT_EQ(v->Status, S::FadeIn_Begin);
  m.w.world.StepSeconds(0.1);
  v->CanelGameQuit();  // its fade-out ends before the fade-in would have
  m.w.world.StepSeconds(1.0);
  EXPECT_EQ(v->Status, S::FadeOut_End);
  v->showQuit_View();
  EXPECT_EQ(v->Status, S::FadeIn_Begin) << "a closed dialog opens again";

  // The whole-dialog toggle and Cancel (0.5 s fades of their own).
  m.w.world.StepSeconds(0.6);
  v->Cancel();
  EXPECT_EQ(v->Status, S::FadeOut_Begin);
  m.w.world.StepSeconds(0.6);
  v->Cancel();  // only from FadeIn_End
  EXPECT_EQ(v->Status, S::FadeOut_End);
  v->showQuitView();
  EXPECT_EQ(v->Status, S::FadeIn_Begin);
  m.w.world.StepSeconds(0.6);
  v->showQuitView();
  EXPECT_EQ(v->Status, S::FadeOut_Begin);
}

// Pausing holds the battle: on a timed level the clock stays off every frame until resumed,
// and a resume without a pause before does nothing.
TEST(PauseCtrl, HoldsTheTimedClockUntilResumed) {
  MatchWorld m(8);
  m.w.world.Step();
  m.view->SetActiveTrue();  // shown as play starts
  PauseCtrl* pause = m.w.world.Create("Pause")->AddComponent<PauseCtrl>();
  pause->view = m.view;
  pause->PauseOrStart(false);
  EXPECT_FALSE(pause->Pause);
  EXPECT_FALSE(pause->shooter) << "no shooter taken without a pause";

  m.view->timerEnable = true;
  pause->PauseOrStart(true);
  EXPECT_TRUE(pause->Pause);
  EXPECT_EQ(pause->shooter.Get(), m.shooter);
  m.w.world.Step();
  m.view->timerEnable = true;  // something restarts the clock while paused
  const float elapsed = m.view->elapsedTime;
  m.w.world.StepSeconds(1.0);
  EXPECT_FALSE(m.view->timerEnable);
  EXPECT_NEAR(m.view->elapsedTime, elapsed, 0.02f);

  pause->PauseOrStart(false);
  EXPECT_FALSE(pause->Pause);
  EXPECT_TRUE(m.view->timerEnable) << "a timed level's clock starts again";
  m.w.world.StepSeconds(1.0);
  EXPECT_GT(m.view->elapsedTime, elapsed + 0.9f);
}

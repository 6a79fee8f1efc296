// Toast tips and alerts, the menu's quit panel with its mute switches, the back key and the
// developer keys, and the settings widgets' icons and fold-out, on the shipped templates.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "../data/DataSourceWorld.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Input/KeyCode.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"
#include "game/core/KT/FSM/GamePlayFSM.h"
#include "game/core/KT/FSM/IGameState.h"
#include "game/data/GlobalDataSource.h"
#include "game/loading/BGMusic.h"
#include "game/data/MuteType.h"
#include "game/loading/SoundEngine.h"
#include "game/loading/SoundManager.h"
#include "game/menus/AlertTips.h"
#include "game/menus/GameQuitPanelController.h"
#include "game/menus/SettingPanel.h"
#include "game/menus/SettingView.h"
#include "game/menus/TipUI.h"
#include "game/menus/UIController.h"
#include "support/InputDriver.h"
#include "support/LogCapture.h"

using datasourcetest::DataSourceWorld;
using datasourcetest::Tag;
using KT::Sound::MuteType;
using State = GlobalDataSource::UserGameState;

namespace {

engine::Transform* TipLayer(DataSourceWorld& w) { return w.ui->GetLayerTransform(Vanto::UILayer::Tip); }

int ParkedTips() {
  return Vanto::ObjectPool::Instance()->ParkedCount({Vanto::ObjectPool::PoolType::UI_permanent, "TipUI"});
}

struct MuteCounter : KT::FSM::IGameState {
  void OnLogin(KT::FSM::StateParam<KT::FSM::GameState>&) override {}
  void OnLevelChanged(KT::FSM::StateParam<KT::FSM::GameState>&) override {}
  void OnMuteChanged(KT::FSM::StateParam<KT::FSM::GameState>&) override { ++changes; }
  int changes = 0;
};

std::int16_t Mute() { return GlobalDataSource::Instance().muteType(); }

KT::Sound::SoundEngine::ChannelState Music() { return KT::Sound::SoundEngine::Instance()->GetChannelState(0); }

bool EffectPlaying(const std::string& clip) {
  for (int i = 1; i < KT::Sound::SoundEngine::AUDIO_SOURCE_MAX_COUNT; ++i) {
    auto c = KT::Sound::SoundEngine::Instance()->GetChannelState(i);
    if (c.playing && c.clip == clip) return true;
  }
  return false;
}

}  // namespace

// The pose is a straight line from the start to the end position with the alpha falling from
// 1 to 0; the rise follows scaled time (frozen at time scale 0) and the strip goes back to
// the pool after one second. Two tips of one frame rise together.
TEST(TipUI, RisesAndFadesOverOneSecondOfGameTimeThenReturnsToThePool) {
  DataSourceWorld w;
  GlobalDataSource::Instance().OpenTip("first");
  GlobalDataSource::Instance().OpenTip("second");
  ASSERT_EQ(TipLayer(w)->GetChildCount(), 2);
  EXPECT_EQ(GlobalDataSource::Instance().tipContent, "second");

  engine::GameObject* strip = TipLayer(w)->GetChild(0)->GetGameObject();
  TipUI tip(strip);
  ASSERT_TRUE(tip.s_tipImage && tip.s_tipContent);
  EXPECT_EQ(tip.s_tipContent->GetText(), "first");
  auto pose = [&] { return strip->GetTransform()->GetLocalPosition(); };
  EXPECT_EQ(pose(), glm::vec3(0.0f, -282.95f, 0.0f));
  EXPECT_FLOAT_EQ(tip.s_tipImage->color.a, 1.0f);

  w.world.StepSeconds(0.5);
  // Half-way (give or take the frame the rise started in): on the line, alpha matching.
  const float progress = (pose().y + 282.95f) / (282.95f - 108.0f);
  EXPECT_NEAR(progress, 0.5f, 0.05f);
  EXPECT_EQ(pose().x, 0.0f);
  EXPECT_NEAR(tip.s_tipImage->color.a, 1.0f - progress, 1e-4f);
  EXPECT_NEAR(tip.s_tipContent->color.a, 1.0f - progress, 1e-4f);
  const glm::vec3 second = TipLayer(w)->GetChild(1)->GetLocalPosition();
  EXPECT_EQ(second, pose());

  // Time stopped: nothing moves.
  const glm::vec3 frozen = pose();
  engine::Time::SetTimeScale(0.0f);
  w.world.StepSeconds(2.0);
  EXPECT_EQ(pose(), frozen);
  EXPECT_EQ(TipLayer(w)->GetChildCount(), 2);
  engine::Time::SetTimeScale(1.0f);

  w.world.StepSeconds(0.6);
  EXPECT_EQ(TipLayer(w)->GetChildCount(), 0);
  EXPECT_EQ(ParkedTips(), 2);
  EXPECT_FALSE(strip->GetActiveSelf());

  // A pooled strip comes back with the new text at the start pose.
  GlobalDataSource::Instance().OpenTip("again");
  ASSERT_EQ(TipLayer(w)->GetChildCount(), 1);
  TipUI reused(TipLayer(w)->GetChild(0)->GetGameObject());
  EXPECT_EQ(reused.s_tipContent->GetText(), "again");
  EXPECT_EQ(TipLayer(w)->GetChild(0)->GetLocalPosition(), glm::vec3(0.0f, -282.95f, 0.0f));
}

// Each ShowTips makes a new alert living one second from its first Show; a second Show while
// the clip plays changes only the text. A missing template logs and shows nothing.
TEST(AlertTips, LivesOneSecondFromItsFirstShow) {
  DataSourceWorld w;
  AlertTips* a = AlertTips::ShowTips("Not enough coins", glm::vec3(0.0f));
  AlertTips* b = AlertTips::ShowTips("Other", glm::vec3(0.0f));
  ASSERT_TRUE(a && b);
  ASSERT_NE(a, b);
  engine::Ref<AlertTips> first(a), other(b);
  EXPECT_TRUE(a->mAnimation->IsPlaying(AlertTips::clipName));
  w.world.StepSeconds(0.6);
  a->Show("Changed");
  EXPECT_EQ(a->tipsContent->GetText(), "Changed");
  w.world.StepSeconds(0.5);
  EXPECT_FALSE(first);
  EXPECT_FALSE(other);
}

TEST(AlertTips, MissingTemplateLogsAndShowsNothing) {
  testsupport::TestWorld world;  // its own content root, without the shipped templates
  testsupport::LogCapture log;
  EXPECT_EQ(AlertTips::ShowTips("x", glm::vec3(0.0f)), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Unpack/AlertTips"));
}

// Opening the quit panel shows the saved bits without changing them; the music switch changes
// the music bit, always announces MuteChanged and the music follows; the sound switch sends
// nothing, and its own click is already muted.
TEST(GameQuitPanel, SwitchesShowAndChangeTheMuteBits) {
  DataSourceWorld w;
  static MuteCounter counter;  // the machine keeps its receivers for the run
  counter.changes = 0;
  auto* music = w.world.CreateWith<BGMusic>("Music");
  KT::FSM::GamePlayFSM::Instance().registerStateReceiver(music);
  KT::FSM::GamePlayFSM::Instance().registerStateReceiver(&counter);
  GlobalDataSource::Instance().gameState(State::Main);
  GlobalDataSource::Instance().muteType(static_cast<std::int16_t>(MuteType::SoundEff));

  w.ui->OpenControllerr<GameQuitPanelController>(Tag::GameQuit);
  auto* panel = dynamic_cast<GameQuitPanelController*>(w.ui->FindController(Tag::GameQuit));
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(w.ui->IsOpen(Tag::GameQuit));
  ASSERT_TRUE(panel->MusicToggle() && panel->VoiceToggle());
  EXPECT_FALSE(panel->MusicToggle()->GetIsOn());
  EXPECT_TRUE(panel->VoiceToggle()->GetIsOn());
  EXPECT_EQ(Mute(), static_cast<std::int16_t>(MuteType::SoundEff));
  EXPECT_EQ(counter.changes, 0);

  // Reopened after a change made elsewhere: the toggles follow, still without side effects.
  w.ui->CloseController(Tag::GameQuit);
  w.world.Step(2);
  GlobalDataSource::Instance().muteType(static_cast<std::int16_t>(MuteType::ALL));
  w.ui->OpenControllerr<GameQuitPanelController>(Tag::GameQuit);
  EXPECT_TRUE(panel->MusicToggle()->GetIsOn());
  EXPECT_EQ(Mute(), static_cast<std::int16_t>(MuteType::ALL));
  EXPECT_EQ(counter.changes, 0);

  // The player switches music on (unmuted) and sound effects on.
  panel->MusicToggle()->SetIsOn(false);
  w.world.Step(3);
  EXPECT_EQ(Mute(), static_cast<std::int16_t>(MuteType::SoundEff));
  EXPECT_EQ(counter.changes, 1);
  EXPECT_TRUE(Music().playing);
  EXPECT_EQ(Music().clip, "BGM_LOBBY");
  panel->VoiceToggle()->SetIsOn(false);
  w.world.Step(3);
  EXPECT_EQ(Mute(), 0);
  EXPECT_EQ(counter.changes, 1);
  EXPECT_TRUE(EffectPlaying("UI_BUTTON"));
  KT::Sound::SoundManager::Instance().StopAll();

  // Music off: the music stops; effects off: the switch's own click is silent.
  panel->MusicToggle()->SetIsOn(true);
  w.world.Step(3);
  EXPECT_EQ(counter.changes, 2);
  EXPECT_FALSE(Music().playing);
  KT::Sound::SoundManager::Instance().StopAll();
  panel->VoiceToggle()->SetIsOn(true);
  w.world.Step(3);
  EXPECT_EQ(Mute(), static_cast<std::int16_t>(MuteType::ALL));
  EXPECT_FALSE(EffectPlaying("UI_BUTTON"));

  // Close.
  panel->CloseButtonAction();
  EXPECT_FALSE(w.ui->IsOpen(Tag::GameQuit));
  GlobalDataSource::Instance().gameState(State::Splash);
  GlobalDataSource::Instance().muteType(0);
}

namespace {

struct BackKeyWorld {
  explicit BackKeyWorld(bool developer) : world(Config(developer)) {
    world.Create("Pool")->AddComponent<Vanto::ObjectPool>();
    engine::GameObject* root = world.Create("UIRoot");
    root->AddComponent<engine::RectTransform>();
    ui = root->AddComponent<Vanto::UIMainController>();
    world.CreateWith<UIController>("UIController");
    world.Step();
  }
  static testsupport::TestWorld::Config Config(bool developer) {
    testsupport::TestWorld::Config c;
    if (developer) c.overrides.push_back("developer.enabled=true");
    return c;
  }
  testsupport::TestWorld world;
  testsupport::ShippedContent content;
  testsupport::TableFixture tables = testsupport::TableFixture::Shipped();
  Vanto::UIBaseController* ui = nullptr;
};

}  // namespace

// The back key opens the quit panel of the state: none on the splash, the menu's in the menu,
// the battle's in battle.
TEST(UIController, BackKeyOpensTheQuitPanelOfTheState) {
  struct Case {
    State state;
    bool menuPanel, battlePanel;
  };
  for (Case c : {Case{State::Splash, false, false}, {State::Main, true, false}, {State::Game, false, true}}) {
    BackKeyWorld w(false);
    testsupport::InputDriver input(w.world);
    GlobalDataSource::Instance().gameState(c.state);
    input.Key(engine::KeyCode::Escape);
    input.RunUntilIdle();
    EXPECT_EQ(w.ui->IsOpen(Tag::GameQuit), c.menuPanel) << static_cast<int>(c.state);
    EXPECT_EQ(w.ui->IsOpen(Tag::ShootQuit), c.battlePanel) << static_cast<int>(c.state);
    GlobalDataSource::Instance().gameState(State::Splash);
  }
}

// The developer keys do nothing unless the developer setting is on: E shows the test tip and
// keypad Enter rebuilds the weapon records.
TEST(UIController, DeveloperKeysOnlyInDeveloperBuilds) {
  for (bool developer : {false, true}) {
    BackKeyWorld w(developer);
    testsupport::InputDriver input(w.world);
    testsupport::LogCapture log;
    input.Key(engine::KeyCode::E);
    input.RunUntilIdle();
    input.Key(static_cast<engine::KeyCode>(271));
    input.RunUntilIdle();
    EXPECT_EQ(w.ui->GetLayerTransform(Vanto::UILayer::Tip)->GetChildCount(), developer ? 1 : 0) << developer;
    EXPECT_EQ(log.Contains(engine::LogType::Info, "创建了所有武器数据"), developer) << developer;
  }
}

namespace {

struct Sprites {
  engine::Sprite on, off, soundOn, soundOff;
};

template <class W>
W* MakeWidget(testsupport::TestWorld& world, Sprites& s) {
  engine::GameObject* go = world.Create("Setting");
  auto* widget = go->AddComponent<W>();
  widget->bgm = world.Create("Bgm")->AddComponent<engine::Image>();
  widget->soundeff = world.Create("Sound")->AddComponent<engine::Image>();
  widget->bgmOn = &s.on;
  widget->bgmOff = &s.off;
  widget->soundOn = &s.soundOn;
  widget->soundOff = &s.soundOff;
  return widget;
}

}  // namespace

// Icons by mute flags (undefined values count as none); a button without a function object
// shows the unmuted icon; the function object's flags choose the icon.
TEST(SettingWidgets, IconsFollowTheFlagsTheOwnerReturns) {
  testsupport::TestWorld world;
  Sprites s;
  auto* view = MakeWidget<SettingView>(world, s);
  struct Case {
    int mute;
    bool musicOff, soundOff;
  };
  for (Case c : {Case{0, false, false}, {1, true, false}, {2, false, true}, {3, true, true}, {7, false, false}}) {
    view->Init(c.mute);
    EXPECT_EQ(view->bgm->sprite.Get(), c.musicOff ? &s.off : &s.on) << c.mute;
    EXPECT_EQ(view->soundeff->sprite.Get(), c.soundOff ? &s.soundOff : &s.soundOn) << c.mute;
  }
  view->Init(3);
  view->BgmSwitch();
  view->SoundSwitch();
  EXPECT_EQ(view->bgm->sprite.Get(), &s.on);
  EXPECT_EQ(view->soundeff->sprite.Get(), &s.soundOn);
  view->SwitchBGM = [] { return MuteType::ALL; };
  view->SwitchSound = [] { return MuteType::BG; };
  view->BgmSwitch();
  view->SoundSwitch();
  EXPECT_EQ(view->bgm->sprite.Get(), &s.off);
  EXPECT_EQ(view->soundeff->sprite.Get(), &s.soundOn);
}

// The fold-out: a switch while showing or hiding does nothing; a touch outside the "miss" UI
// hides a shown box only.
TEST(SettingWidgets, FoldOutStatesAndTouchOutsideHides) {
  testsupport::TestWorld world;
  testsupport::InputDriver input(world);
  Sprites s;
  auto* panel = MakeWidget<SettingPanel>(world, s);
  EXPECT_EQ(panel->status, 0);
  panel->switchFullSetting();
  EXPECT_EQ(panel->status, 2);
  panel->switchFullSetting();
  EXPECT_EQ(panel->status, 2);
  input.Tap({100, 100});
  input.RunUntilIdle();
  EXPECT_EQ(panel->status, 2);  // still showing: the touch changes nothing
  panel->showFullSettingFinished();
  EXPECT_EQ(panel->status, 1);
  EXPECT_TRUE(panel->showOrHide);
  input.Tap({100, 100});
  input.RunUntilIdle();
  EXPECT_EQ(panel->status, 4);
  panel->hideFullSettingFinished();
  EXPECT_EQ(panel->status, 3);
  EXPECT_FALSE(panel->showOrHide);
  panel->switchFullSetting();
  EXPECT_EQ(panel->status, 2);
}

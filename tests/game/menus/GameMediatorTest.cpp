// The menu scene "Game" on the shipped content, entered as the pause panel's home button does
// ("free", all tweens killed, the scene loaded by name): "ready" shows the result of a finished
// battle (win: "BATTLE_END" and Vectory; loss: Failure) or the level map (Level), the entry
// jobs are single-entry and clamp the level, and the mute switches.
#include <gtest/gtest.h>

#include "../battle_ui/LevelFlowWorld.h"
#include "engine/Scene/SceneManager.h"
#include "engine/Tween/Tween.h"
#include "game/core/KT/FSM/GamePlayFSM.h"
#include "game/core/KT/FSM/IGameState.h"
#include "game/core/Startup/OrrinFacade.h"
#include "game/core/kelvo/UIEnum.h"
#include "game/data/DataCore.h"
#include "game/data/DataManager.h"
#include "game/data/PlayerProxy.h"
#include "game/loading/ResLoaderMgr.h"
#include "game/menus/GameMediator.h"
#include "game/menus/GameView.h"
#include "support/LogCapture.h"

using KT::Data::ShootPhase;
using KT::Data::WinOrLose;
using levelflowtest::LevelFlowWorld;

namespace {

struct MuteReceiver : KT::FSM::IGameState {
  void OnLogin(KT::FSM::StateParam<KT::FSM::GameState>&) override {}
  void OnLevelChanged(KT::FSM::StateParam<KT::FSM::GameState>&) override {}
  void OnMuteChanged(KT::FSM::StateParam<KT::FSM::GameState>&) override { ++changes; }
  int changes = 0;
};

KT::Data::PlayerProxy& Proxy() { return *BattleDataSource::Instance().playerProxy(); }

struct MenuScene {
  explicit MenuScene(LevelFlowWorld& world) : w(world) {
    // Kept through the scene load, as the ad pacing's listeners are.
    Messenger::MarkAsPermanent("UI_OPEN");
    Messenger::MarkAsPermanent("BATTLE_END");
    Messenger::AddListener<kelvo::UIEnum>("UI_OPEN", [this](kelvo::UIEnum e) { opened.push_back(e); });
    Messenger::AddListener<int>("BATTLE_END", [this](int level) { ended.push_back(level); });
  }
  // The pause panel's home button.
  GameMediator* Enter() {
    KTCore::OrrinFacade::Instance()->SendNotification("free");
    engine::Tween::KillAll();
    bool loaded = false;
    KT::Loader::ResLoaderMgr::Instance().LoadSceneAsync("Game", KT::Loader::ResCacheMode(4), nullptr,
                                                        [&loaded](const std::string&) { loaded = true; });
    EXPECT_TRUE(w.StepUntil([&loaded] { return loaded; }, 120));
    w.world.Step();
    auto* view = engine::GameObject::FindObjectOfType<GameView>();
    return view ? view->mGameMediator : nullptr;
  }
  LevelFlowWorld& w;
  std::vector<kelvo::UIEnum> opened;
  std::vector<int> ended;
};

void Finish(int level, WinOrLose result, ShootPhase phase) {
  Proxy().create(1, 100, 100, 100, level, 1, 1);
  auto shot = Proxy().shootParam();
  shot.winLose = result;
  shot.phase = phase;
  Proxy().shootParam(shot);
}

}  // namespace

TEST(GameMediator, ReadyShowsTheResultOfAFinishedBattleElseTheMap) {
  struct Case {
    const char* what;
    WinOrLose result;
    ShootPhase phase;
    std::vector<int> ended;
    kelvo::UIEnum screen;
  };
  const Case cases[] = {
      {"from the pause menu", WinOrLose::Lose, ShootPhase::None, {}, kelvo::UIEnum::Level},
      {"won", WinOrLose::Win, ShootPhase::Gold, {3}, kelvo::UIEnum::Vectory},
      {"lost", WinOrLose::Lose, ShootPhase::Fail, {}, kelvo::UIEnum::Failure},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LevelFlowWorld w(false);
    testsupport::LogCapture log;
    MenuScene scene(w);
    Finish(3, c.result, c.phase);
    GameMediator* mediator = scene.Enter();
    ASSERT_NE(mediator, nullptr) << log.Text();
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->GetName(), "Game");
    EXPECT_NE(engine::GameObject::Find("CameraShop"), nullptr);
    ASSERT_FALSE(scene.opened.empty());
    EXPECT_EQ(scene.opened.back(), c.screen);
    EXPECT_EQ(scene.ended, c.ended);
    EXPECT_EQ(Proxy().shootParam().phase, ShootPhase::None);  // a shown result is cleared
    if (c.phase == ShootPhase::None) {
      EXPECT_FALSE(mediator->AllChallenges().empty());
    } else {
      // The result panel closes with "ready": now the map.
      KTCore::OrrinFacade::Instance()->SendNotification("ready");
      EXPECT_EQ(scene.opened.back(), kelvo::UIEnum::Level);
      EXPECT_EQ(scene.ended, c.ended);
    }
    if (c.result == WinOrLose::Win) {
      EXPECT_GE(Proxy().GetMaxlevel(), 3);
    }
  }
}

// Map levels skip gameType 2 rows; a second entry before the battle starts its setup is
// dropped; the play-again job clamps the level to the map's count.
TEST(GameMediator, EntriesAreSingleAndClamped) {
  LevelFlowWorld w(false);
  MenuScene scene(w);
  GameMediator* mediator = scene.Enter();
  ASSERT_NE(mediator, nullptr);
  std::vector<StageWrapperData> cells = mediator->AllChallenges();
  ASSERT_GE(cells.size(), 2u);
  kelvo::TableData& tables = *DataManager::Instance().csvData;
  for (const StageWrapperData& cell : cells)
    EXPECT_NE(tables.GetLevelByID(cell.challengeData->ID)->gameType, 2);

  PrventMultipleCall::reset();
  mediator->EnterCell(&cells[1]);
  mediator->EnterCell(&cells[0]);
  EXPECT_EQ(Proxy().param().choosenFieldID, cells[1].challengeData->ID);

  PrventMultipleCall::reset();
  Proxy().create(1, 100, 100, 100, 100000, 1, 1);
  mediator->enterLevel();
  EXPECT_EQ(Proxy().param().choosenFieldID, static_cast<int>(cells.size()));
  PrventMultipleCall::reset();
}

TEST(GameMediator, MuteSwitches) {
  static MuteReceiver receiver;  // the machine keeps its receivers for the run
  LevelFlowWorld w(false);
  MenuScene scene(w);
  GameMediator* mediator = scene.Enter();
  ASSERT_NE(mediator, nullptr);
  KT::FSM::GamePlayFSM::Instance().registerStateReceiver(&receiver);
  receiver.changes = 0;
  Proxy().SetMuteType(2);
  EXPECT_EQ(mediator->SwitchBgm(), 3);
  EXPECT_EQ(mediator->SwitchBgm(), 2);
  EXPECT_EQ(receiver.changes, 2);
  EXPECT_EQ(mediator->SwitchSound(), 0);
  EXPECT_EQ(receiver.changes, 2);
  Proxy().SetMuteType(9);  // not a flag set: taken as none
  EXPECT_EQ(mediator->SwitchSound(), 2);
}

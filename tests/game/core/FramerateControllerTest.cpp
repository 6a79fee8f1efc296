/*
 * Checks which scene names count as battlefields and how the controller turns a scene change into
 * a target frame rate. Changes arrive either through GamePlayFSM, which forwards them to the
 * registered controller, or by direct calls of its hooks. The target rate and preScene() are
 * reached without an instance and outlast a single change, so the tests set a known rate before
 * they check it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/App/Application.h"
#include "engine/Reflect/ComponentFactory.h"
#include "game/core/FramerateController.h"
#include "game/core/KT/FSM/GamePlayFSM.h"
#include "game/core/KT/FSM/LevelChanged.h"
#include "game/core/SceneName.h"
#include "support/TestWorld.h"

using KT::FSM::GameState;
using KT::FSM::LevelChanged;
using KT::FSM::StateParam;

TEST(SceneName, BattlefieldsAreMatchedExactly) {
  // Adding or removing a battlefield means changing this count as well.
  EXPECT_EQ(SceneName::ShootFields.size(), 15u);
  for (const std::string& name : SceneName::ShootFields)
    EXPECT_TRUE(SceneName::isShootingScene(name)) << name;
  // These differ from real entries by letter case, a suffix, a trailing space or by being empty,
  // and none may pass.
  for (const char* other : {"Game", "Splash", "Shoot", "Rec", "Game_Mate", "bake_garage",
                            "Bake_OutFactory_Night", "Bake_Garage ", ""})
    EXPECT_FALSE(SceneName::isShootingScene(other)) << other;
}

// Each scene jump through the game-play machine: menus and splash get the UI rate,
// battlefields the shooting rate, any other scene leaves the rate alone.
TEST(FramerateController, SetsTheRateByTheSceneEntered) {
  testsupport::TestWorld world;
  auto* controller = world.CreateWith<FramerateController>("frame rate");
  controller->UIRate = 30;
  controller->ShootRate = 60;
  KT::FSM::GamePlayFSM fsm;
  fsm.registerStateReceiver(controller);
  // Neither of the two rates, so the first row passes only if the controller really sets 30.
  engine::Application::SetTargetFrameRate(-1);

  struct Row {
    std::string from, to;
    int rate;
  } rows[] = {
      {"Splash", "Game", 30}, {"Game", "Bake_Harbour", 60},   {"Bake_Harbour", "Rec", 60},
      {"Rec", "Splash", 30},  {"Splash", "bake_harbour", 30}, {"Game", "Bake_FactoryWarehouse", 60},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.from + " -> " + r.to);
    StateParam<GameState> p;
    p.obj = LevelChanged{r.from, r.to};
    fsm.handleStateChg(p, GameState::LevelChanged);
    EXPECT_EQ(engine::Application::GetTargetFrameRate(), r.rate);
    // The scene just left is recorded even when the rate stays as it was.
    EXPECT_EQ(FramerateController::preScene(), r.from);
  }
}

TEST(FramerateController, IgnoresOtherChangesAndPayloads) {
  testsupport::TestWorld world;
  auto* controller = world.CreateWith<FramerateController>("frame rate");
  controller->UIRate = 30;
  controller->ShootRate = 60;
  // 45 is neither rate, and the marker put into preScene() below shows whether a hook wrote to it.
  engine::Application::SetTargetFrameRate(45);
  FramerateController::preScene() = "before";

  StateParam<GameState> wrongState;  // a mute change handed to the level hook
  wrongState.NowGameState = GameState::MuteChanged;
  // The payload is a valid one, so only the check of the state can turn this record down.
  wrongState.obj = LevelChanged{"Splash", "Game"};
  StateParam<GameState> noPayload;
  noPayload.NowGameState = GameState::LevelChanged;
  StateParam<GameState> wrongPayload;
  wrongPayload.NowGameState = GameState::LevelChanged;
  wrongPayload.obj = std::string("Game");
  // The hooks are called directly because the machine would fill in NowGameState itself and undo
  // the mismatch.
  for (auto* p : {&wrongState, &noPayload, &wrongPayload}) controller->OnLevelChanged(*p);
  controller->OnLogin(noPayload);
  controller->OnMuteChanged(wrongState);
  EXPECT_EQ(engine::Application::GetTargetFrameRate(), 45);
  EXPECT_EQ(FramerateController::preScene(), "before");
}

TEST(FramerateController, IsMadeByName) {
  auto made = engine::ComponentFactory::Create("FramerateController");
  // The cast of a null pointer is null, so this one check covers both an unknown name and a wrong
  // type.
  ASSERT_NE(dynamic_cast<FramerateController*>(made.get()), nullptr);
}

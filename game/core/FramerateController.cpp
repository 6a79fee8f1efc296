/*
 * Chooses the frame rate by the name of the scene being entered; login and mute changes have no
 * effect here.
 */
#include "game/core/FramerateController.h"

#include <any>

#include "engine/App/Application.h"
#include "engine/Reflect/ComponentFactory.h"
#include "game/core/KT/FSM/LevelChanged.h"
#include "game/core/SceneName.h"

BOLTMERE_REGISTER_COMPONENT(FramerateController, "FramerateController")

void FramerateController::OnLogin(KT::FSM::StateParam<KT::FSM::GameState>&) {}

void FramerateController::OnLevelChanged(KT::FSM::StateParam<KT::FSM::GameState>& param) {
  if (param.NowGameState != KT::FSM::GameState::LevelChanged) return;
  // The pointer form of any_cast gives null for an empty or different payload instead of throwing.
  const auto* change = std::any_cast<KT::FSM::LevelChanged>(&param.obj);
  if (!change) return;
  // Recorded before the rate is chosen, so jumps that leave the rate alone count too.
  preScene() = change->curLevel;
  if (change->targetLevel == "Game" || change->targetLevel == "Splash")
    engine::Application::SetTargetFrameRate(UIRate);
  else if (SceneName::isShootingScene(change->targetLevel))
    engine::Application::SetTargetFrameRate(ShootRate);
}

void FramerateController::OnMuteChanged(KT::FSM::StateParam<KT::FSM::GameState>&) {}

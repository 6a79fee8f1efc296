#pragma once
// Sets the engine's target frame rate on each scene jump it is told of: the UI rate for the
// menu and splash scenes, the shooting rate for battlefields, unchanged elsewhere. Lives on a
// scene object; it is a game-play receiver only once someone registers it with the machine.
#include <string>

#include "engine/Core/Component.h"
#include "game/core/KT/FSM/IGameState.h"
#include "game/core/RunState.h"

class FramerateController : public engine::Component, public KT::FSM::IGameState {
 public:
  int UIRate = 0;     // frames per second
  int ShootRate = 0;  // frames per second

  template <class V>
  void Visit(V& v) {
    v("UIRate", UIRate);
    v("ShootRate", ShootRate);
  }

  // The scene left by the last jump seen by any controller.
  // What the class keeps for the run (reached through the accessors below).
  struct RunValues {
    std::string preScene{};
  };
  static std::string& preScene() { return RunState::Get<RunValues>().preScene; }

  void OnLogin(KT::FSM::StateParam<KT::FSM::GameState>& param) override;
  // Needs a LevelChanged change carrying a KT::FSM::LevelChanged payload; anything else is
  // ignored.
  void OnLevelChanged(KT::FSM::StateParam<KT::FSM::GameState>& param) override;
  void OnMuteChanged(KT::FSM::StateParam<KT::FSM::GameState>& param) override;
};

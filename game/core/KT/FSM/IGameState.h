#pragma once
// Receiver of game-play state changes (login, level change, mute change).
#include "game/core/KT/FSM/GameState.h"
#include "game/core/KT/FSM/StateParam.h"

namespace KT::FSM {

class IGameState {
 public:
  virtual ~IGameState() = default;
  virtual void OnLogin(StateParam<GameState>& param) = 0;
  virtual void OnLevelChanged(StateParam<GameState>& param) = 0;
  virtual void OnMuteChanged(StateParam<GameState>& param) = 0;
};

}  // namespace KT::FSM

#pragma once
// Records the game's play state and the last scene jump, and forwards every change to its
// receivers in registration order. One instance for the run.
#include <optional>
#include <string>

#include "game/core/KT/FSM/IGameState.h"
#include "game/core/KT/FSM/ReceiverList.h"
#include "game/core/Singleton.h"

namespace KT::FSM {

class GamePlayFSM {
 public:
  static GamePlayFSM& Instance() { return Singleton<GamePlayFSM>::Instance(); }

  void registerStateReceiver(IGameState* receiver) { Owner.Add(receiver); }
  // Writes the previous and new state into param (its payload stays as the caller set it).
  void handleStateChg(StateParam<GameState>& param, GameState newState);

  bool InitOK() const { return initOK; }
  // Scene left by the last scene jump; empty until one was recorded.
  const std::string& LastScene() const { return lastScene; }
  const std::string& CurScene() const { return curScene; }
  GameState PreState() const { return mPreState; }
  GameState NowState() const { return mNowState; }

 private:
  bool initOK = false;
  GameState mPreState = GameState::None;
  GameState mNowState = GameState::None;
  ReceiverList<IGameState> Owner;
  std::string lastScene;
  std::string curScene = "Splash";
};

}  // namespace KT::FSM

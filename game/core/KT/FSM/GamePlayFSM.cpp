/*
 * Updates the recorded states before telling the receivers, so one that asks for NowState during
 * its call already gets the new state.
 */
#include "game/core/KT/FSM/GamePlayFSM.h"

#include "game/core/KT/FSM/LevelChanged.h"

namespace KT::FSM {

void GamePlayFSM::handleStateChg(StateParam<GameState>& param, GameState newState) {
  mPreState = mNowState;
  mNowState = newState;
  param.NowGameState = newState;
  param.prevGameState = mPreState;
  Owner.ForEach([&](IGameState& r) {
    switch (newState) {
      case GameState::Logined: r.OnLogin(param); break;
      case GameState::MuteChanged: r.OnMuteChanged(param); break;
      case GameState::LevelChanged:
        // The first receiver still finds the earlier jump in LastScene and CurScene here; later
        // ones find the new names.
        r.OnLevelChanged(param);
        // Recorded per receiver told, so with no receiver the scene names stay.
        if (const auto* change = std::any_cast<LevelChanged>(&param.obj)) {
          lastScene = change->curLevel;
          curScene = change->targetLevel;
        }
        break;
      default: break;
    }
  });
}

}  // namespace KT::FSM

/*
 * Shifts the current state into the previous one, then passes both to the receivers in one shared
 * param, so whatever a receiver writes there is seen by those after it.
 */
#include "game/core/KT/FSM/DeviceFSM.h"

namespace KT::FSM {

DeviceFSM::DeviceFSM() : rtPlatform(engine::Application::GetPlatform()) {}

void DeviceFSM::handleStateChg(DeviceState newState) {
  // Has to precede the next assignment, which overwrites the old state.
  mPreState = mNowState;
  mNowState = newState;
  StateParam<DeviceState> param;
  param.NowGameState = newState;
  param.prevGameState = mPreState;
  // A receiver that throws stops the forwarding; the states are already updated.
  Owner.ForEach([&](IDeviceState& r) {
    switch (newState) {
      case DeviceState::GameLaunched: r.OnGameLaunched(param); break;
      case DeviceState::GamePaused: r.OnPaused(param); break;
      case DeviceState::GameResume: r.OnResume(param); break;
      case DeviceState::GameQuit: r.OnQuit(param); break;
      case DeviceState::None: break;
    }
  });
}

}  // namespace KT::FSM

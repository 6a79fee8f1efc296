#pragma once
// Records the device state (launched, paused, resumed, quitting) and forwards every change
// to its receivers in registration order. One instance for the run.
#include <string>

#include "engine/App/Application.h"

#include "game/core/KT/FSM/IDeviceState.h"
#include "game/core/KT/FSM/ReceiverList.h"
#include "game/core/Singleton.h"

namespace KT::FSM {

class DeviceFSM {
 public:
  DeviceFSM();
  static DeviceFSM& Instance() { return Singleton<DeviceFSM>::Instance(); }

  // A null receiver is ignored; one registered twice is told twice; none is ever removed.
  void registerStateReceiver(IDeviceState* receiver) { Owner.Add(receiver); }
  void handleStateChg(DeviceState newState);

  DeviceState PreState() const { return mPreState; }
  DeviceState NowState() const { return mNowState; }

  // The runtime platform, taken at construction.
  engine::RuntimePlatform rtPlatform;

 private:
  DeviceState mPreState = DeviceState::None;
  DeviceState mNowState = DeviceState::None;
  ReceiverList<IDeviceState> Owner;
};

}  // namespace KT::FSM

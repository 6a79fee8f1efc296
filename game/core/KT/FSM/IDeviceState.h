#pragma once
// Receiver of device state changes (pause, resume, quit).
#include "game/core/KT/FSM/DeviceState.h"
#include "game/core/KT/FSM/StateParam.h"

namespace KT::FSM {

class IDeviceState {
 public:
  virtual ~IDeviceState() = default;
  virtual void OnGameLaunched(StateParam<DeviceState>& param) = 0;
  virtual void OnPaused(StateParam<DeviceState>& param) = 0;
  virtual void OnResume(StateParam<DeviceState>& param) = 0;
  virtual void OnQuit(StateParam<DeviceState>& param) = 0;
};

}  // namespace KT::FSM

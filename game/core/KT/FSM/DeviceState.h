#pragma once

namespace KT::FSM {

// States of the device as the root object reports them from the application callbacks.
enum class DeviceState { None = 1, GameLaunched = 2, GamePaused = 3, GameResume = 4, GameQuit = 5 };

}  // namespace KT::FSM

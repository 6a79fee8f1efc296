#pragma once

namespace KT::FSM {

// Play states of the game; a LevelChanged change carries a KT::FSM::LevelChanged payload.
enum class GameState { None = 1, Logined = 2, Logout = 3, MuteChanged = 4, LevelChanged = 5, Init = 6, ReLogIn = 7 };

}  // namespace KT::FSM

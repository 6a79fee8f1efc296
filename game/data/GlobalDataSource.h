#pragma once
// The menu-side data source. For now it holds only the user game state (splash, menu or
// battle), which the music reads; the rest of the menu data joins it later. A data singleton
// for the run; main thread only.
#include <cstdint>

#include "game/core/Vanto/SingleDataClass.h"

class GlobalDataSource : public Vanto::SingleDataClass<GlobalDataSource> {
 public:
  enum class UserGameState : std::int32_t { Splash = 0, Main = 1, Game = 2 };

  // Load progress of the level being entered, 0 to 1 (the loading panel shows it).
  float loadingProgress = 0.0f;
  // The last integer an animation event reported (the statement panel reads it).
  int animationEventIntParameter = 0;

  UserGameState gameState() const { return s_gameState; }
  // A value equal to the current one is ignored.
  void gameState(UserGameState value) { s_gameState = value; }

 private:
  UserGameState s_gameState = UserGameState::Splash;
};

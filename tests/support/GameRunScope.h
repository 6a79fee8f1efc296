#pragma once
// The game's run without the engine, for a test of plain game code: the run's state and
// services (boltmere::GameRun) from construction to the end of the scope. Not inside a
// TestWorld, which makes its own.
#include "engine/Platform/Run.h"
#include "game/GameRun.h"

namespace testsupport {

class GameRunScope {
 public:
  GameRunScope() {
    engine::Run::Release();
    boltmere::GameRun::Start();
  }
  ~GameRunScope() {
    boltmere::GameRun::Stop();
    engine::Run::Release();
  }
  GameRunScope(const GameRunScope&) = delete;
  GameRunScope& operator=(const GameRunScope&) = delete;
};

}  // namespace testsupport

#pragma once
// The two ways out of a battle that the quit dialog, the older pause panel and the fail panel
// share: reload a level's battlefield (new battle records, unless a level start is already
// running) and leave for the menu scene "Game". Main thread.
#include <cstdint>

namespace battleleave {

// False (and nothing done) while a level start is already running.
bool ReloadLevel(std::int32_t levelId);
// "free" to the battle, every tween cancelled, then the scene "Game" loads; with
// `markFromSplash` the load's done step records "Splash" as the scene before.
void LoadMenuScene(bool markFromSplash);
// Whether the game-play machine's current scene is a battlefield.
bool InBattlefieldScene();

}  // namespace battleleave

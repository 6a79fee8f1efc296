#pragma once
// The shooting folder's steps of the run's ordered make list (game/GameRun.cpp).
namespace shooting_make {

// The wind manager, then the battle loader's state.
void Services();
// The arrow manager.
void Arrows();

}  // namespace shooting_make

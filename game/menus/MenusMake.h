#pragma once
// The menus folder's step of the run's ordered make list (game/GameRun.cpp).
namespace menus_make {

// The weapon upgrade source, then the challenge manager.
void Sources();

}  // namespace menus_make

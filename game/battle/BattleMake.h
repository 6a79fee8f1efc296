#pragma once
// The battle folder's step of the run's ordered make list (game/GameRun.cpp).
namespace battle_make {

// The battle data source.
void Sources();

}  // namespace battle_make

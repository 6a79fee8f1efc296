#pragma once
// The data folder's steps of the run's ordered make list (game/GameRun.cpp).
namespace data_make {

// The data manager (the tables), the shooting presets and the device id.
void Tables();
// The record store in the device folder, then the player's data, the data service over the
// store and the weapon attribute cache.
void Records();
// The global data source.
void Sources();

}  // namespace data_make

#pragma once
// The battle view's calls up to the menus' flags, filled by the game's run start
// (GameRun::WireLayers); see game/core/LayerHooks.h.
#include <functional>

struct ShootingHooks {
  // The menu's wind entry, read once by a new battle view (and set back to on).
  std::function<bool()> takeWindEntry;
};

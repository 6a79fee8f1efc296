#pragma once
// The battle data source's calls up to the battle panels, the drag input and the menus, filled
// by the game's run start (GameRun::WireLayers); see game/core/LayerHooks.h.
#include <cstdint>
#include <functional>

#include "game/core/Vanto/GlobalConstans.h"

struct BattleHooks {
  // Opens the battle panel of `tag` (the HUDs, the statements, the battle tip and the bullet
  // supply).
  std::function<void(Vanto::GlobalConstans::UITag tag)> openPanel;
  // Swaps the running battle's weapon arm to the weapon `id`.
  std::function<void(std::int32_t id)> swapWeapon;
  // Gives the battle loader's kept objects back for the next level.
  std::function<void()> reuseKeptObjects;
  // Drops every drag handler (a new round of the level).
  std::function<void()> clearDrags;
  // A replayed level: the menu's wind entry follows the battle's, and the level wheel enters
  // on its own.
  std::function<void()> replayLevel;
};

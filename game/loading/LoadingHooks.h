#pragma once
// The loading folder's calls up to the battle, filled by the game's run start
// (GameRun::WireLayers); see game/core/LayerHooks.h.
#include <functional>

namespace kelvo {
struct WeaponDefine;
}

struct LoadingHooks {
  // A weapon swap finished: the battle record takes the weapon's row.
  std::function<void(const kelvo::WeaponDefine& row)> weaponSwapped;
};

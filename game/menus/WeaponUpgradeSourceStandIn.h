#pragma once
// STAND-IN until the weapon upgrade source lands: only its display-model loader, which the
// ad-for-weapon data borrows. A data singleton for the run.
#include <cstdint>

#include "engine/Core/GameObject.h"
#include "game/core/Vanto/SingleDataClass.h"

class WeaponUpgradeSource : public Vanto::SingleDataClass<WeaponUpgradeSource> {
 public:
  static constexpr const char* LoadWeaponPath = "Weapon/WeaponPrefabBackpack";

  // The weapon's display model popped from the pool (key and template
  // "Weapon/WeaponPrefabBackpack/{id}"), unparented, active, at local (0, 0, 10) and twice its
  // template scale; null (logged) when the template is missing.
  engine::GameObject* CreateWeaponModel(std::int32_t weaponId);
};

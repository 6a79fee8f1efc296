#pragma once
// The identity and ownership state of one saved weapon.
#include <cstdint>

namespace kelvo {

enum class WeaponState : std::int32_t { Lock = 0, CanEquipment = 1, Equipped = 2 };

struct WeaponBaseData {
  std::int32_t weaponID = 0;
  // A weapon type number (Riflt 0, Sniper 1, Shotgun 2, Bow 20000, Crossbow 30000).
  std::int32_t weaponType = 0;
  WeaponState state = WeaponState::Lock;

  bool operator==(const WeaponBaseData&) const = default;

  template <class V>
  void Visit(V& v) {
    v("weaponID", weaponID);
    v("weaponType", weaponType);
    v("state", state);
  }
};

}  // namespace kelvo

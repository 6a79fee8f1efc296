#pragma once
// STAND-IN, until the battle's weapon-system button lands: only its static `weapon_Type`, the
// fitted weapon kind of the level being played (0 rifle, 1 sniper, 2 shotgun). The real button
// sets it when the battle starts; here nothing does, and the run resets it.
#include <cstdint>

class WeaponSystermEnter {
 public:
  static inline std::int32_t weapon_Type = 0;
};

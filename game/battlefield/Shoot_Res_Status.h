#pragma once
// Load progress of the shooter's rig as bit flags; all five pieces in place = All_Done (31).
#include <cstdint>

enum class Shoot_Res_Status : std::int32_t {
  None = 0,
  Arm_Loaded = 1,
  Bow_Loaded = 2,
  Crosshair_Loaded = 4,
  Arrow_Loaded = 8,
  AttendAnim = 16,
  All_Done = 31
};

struct Shoot_ResCls {
  static bool check(std::int32_t flags, Shoot_Res_Status totest) {
    const auto t = static_cast<std::int32_t>(totest);
    return (flags & t) == t;
  }
  static std::int32_t set(std::int32_t flags, Shoot_Res_Status bits) { return flags | static_cast<std::int32_t>(bits); }
  static std::int32_t clear(std::int32_t flags, Shoot_Res_Status bits) { return flags & ~static_cast<std::int32_t>(bits); }
};

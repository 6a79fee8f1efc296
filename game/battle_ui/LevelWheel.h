#pragma once
// The overlay's calls into the level wheel (its list maker), in one place: the wheel is built
// beside the level flow, and until it is part of the game these calls log an error and do
// nothing.
#include <cstdint>

class LevelWheel {
 public:
  // Jumps the wheel to a level (the maker's Refresh); false when there is no wheel.
  static bool Refresh(std::int32_t level);
  // The wheel's pass animation; false when there is no wheel.
  static bool ShowAnim();
};

#pragma once
// The overlay's calls into the level wheel (its list maker), in one place. The wheel lives in the
// overlay's "LevelWheel" slot; without a live wheel the calls answer false.
#include <cstdint>

class LevelWheel {
 public:
  // Jumps the wheel to a level (the maker's Refresh); false when there is no wheel.
  static bool Refresh(std::int32_t level);
  // The wheel's pass animation; false when there is no wheel.
  static bool ShowAnim();
};

#pragma once
// The screen named in the events "UI_OPEN" and "UI_CLOSE".
#include <cstdint>

namespace kelvo {

enum class UIEnum : std::int32_t {
  Splash = 0,
  Start = 1,
  Level = 2,
  Battle = 3,
  Failure = 4,
  Vectory = 5,
  Store = 6,
  AdReward = 7
};

}  // namespace kelvo

#pragma once
// The screen named by the event-bus events "UI_OPEN" and "UI_CLOSE".
namespace kelvo {

enum class UIEnum {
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

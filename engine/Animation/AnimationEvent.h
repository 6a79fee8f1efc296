#pragma once
// One event of a clip or an animator state: at `time` (seconds of the clip) the named method
// of the animated object's components is called with the argument, if any.
#include <string>

namespace engine {

struct AnimationEvent {
  enum class Argument { None, Int, Float, String };

  float time = 0.0f;
  std::string functionName;
  Argument argument = Argument::None;
  int intParameter = 0;
  float floatParameter = 0.0f;
  std::string stringParameter;
};

}  // namespace engine

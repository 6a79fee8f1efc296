#pragma once
// Static accessors over the frame's touch input, in screen pixels widened to (x, y, 0), for
// the drag source and the aim controller. Read-only; valid for the current frame.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace KT::Util {

class InputHelper {
 public:
  // At least one touch is in the list (an Ended touch counts in its last frame).
  static bool IsPress();
  // The first touch of the list; zero without a touch.
  static glm::vec3 TouchPos();
  // Some touch is in its first frame.
  static bool IsPressed();
  static int touchCount();
  // Some touch is in its last frame.
  static bool IsUped();
  static bool IsPressedBackButton();
  static glm::vec3 MousePos();
  static glm::vec3 TouchPos01();
  static glm::vec3 MousePos01();
  static std::vector<glm::vec3> TouchPosArray();
  static glm::vec3 tilt();
  // The first touch's position change since the previous frame, pixels; zero without one.
  static glm::vec2 TouchDelta();
  // The first touch's seconds since its previous change; the frame time without a touch.
  static float TouchDeltaTime();
  // Frame time / TouchDeltaTime; 1 without a touch or when not finite.
  static float TouchDeltaRev();
  // Degrees of aim per pixel when the fingers are a mouse that aims directly (the window's
  // setting); 0 for touches, which aim with resistance.
  static float MouseAimSensitivity();
};

}  // namespace KT::Util

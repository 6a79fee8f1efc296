#pragma once
// One finger on the screen as the game sees it in a frame: positions in screen pixels (origin
// bottom left), deltas since the previous frame, and the phase of the touch in this frame.
#include <glm/vec2.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  // Movement since the previous frame (zero at Began).
  glm::vec2 deltaPosition{0.0f};
  // Seconds since the touch last changed (began or moved); zero at Began.
  float deltaTime = 0.0f;
  // 1 for a lone touch, 2 for the second tap of a double tap, and so on.
  int tapCount = 1;
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine

#pragma once
// The arithmetic of scroll views on plain numbers: critically damped return (elastic), the
// rubber band while dragging past an end, inertial glide with exponential deceleration, and
// the offset that brings content back inside its view. Units are canvas units and seconds.
#include <glm/vec2.hpp>

namespace engine {

class ScrollMath {
 public:
  // An elastic return closer than this (canvas units) to its end at rest lands on it.
  static constexpr float SETTLE_DISTANCE = 0.01f;

  // Moves `current` toward `target` like a critically damped spring that settles in about
  // `smoothTime`; updates `velocity`. Never overshoots the target.
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                          float deltaTime);
  // How far content follows a pointer that drags it `overStretching` past its end, for a view
  // `viewSize` long: the further out, the less it follows.
  static float RubberDelta(float overStretching, float viewSize);
  // The correction that brings content bounds (moved by `delta`) back to cover the view on the
  // enabled axes: zero when inside. Content smaller than the view must be widened to the view's
  // size first (AdjustBounds).
  static glm::vec2 Offset(glm::vec2 viewMin, glm::vec2 viewMax, glm::vec2 contentMin, glm::vec2 contentMax,
                          bool horizontal, bool vertical, glm::vec2 delta);
  // Widens content bounds smaller than the view to the view's size, keeping the content's
  // pivot fixed (so small content rests at its pivot side).
  static void AdjustBounds(glm::vec2 viewSize, glm::vec2 contentPivot, glm::vec2& contentSize, glm::vec2& contentCenter);

  // One frame of movement on one axis after release. With an elastic view and content out of
  // bounds (`offset` != 0) the axis springs back over `elasticity` seconds (landing exactly on
  // the end once slower than 1 unit/s and closer than SETTLE_DISTANCE); otherwise with
  // inertia it glides, its velocity multiplied by `decelerationRate` per second and dropped
  // below 1 unit/s; without inertia it stops.
  static void GlideAxis(float& position, float& velocity, float offset, bool elastic, float elasticity,
                        bool inertia, float decelerationRate, float deltaTime);
};

}  // namespace engine

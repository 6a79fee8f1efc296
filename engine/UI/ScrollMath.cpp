/*
 * Computes scroll movement without any state of its own: the caller keeps position and velocity
 * and passes them by reference. The correction from Offset is what GlideAxis takes to decide
 * between springing back through SmoothDamp and gliding freely.
 */
#include "engine/UI/ScrollMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

float ScrollMath::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                             float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  // Approximates exp(-x): x = 1 gives 1 / 2.715 = 0.368. The denominator grows with dt, so a long
  // frame decays further instead of becoming unstable.
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTarget = target;
  float maxChange = maxSpeed * smoothTime;
  change = std::clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Equal truth values mean the step passed the end: going from 0 to 10, an output of 10.2 is
  // pulled back to 10 and the velocity becomes 0.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    velocity = dt > 0.0f ? (output - originalTarget) / dt : 0.0f;
  }
  return output;
}

float ScrollMath::RubberDelta(float over, float viewSize) {
  if (viewSize == 0.0f) return 0.0f;
  float sign = over >= 0.0f ? 1.0f : -1.0f;
  // Dragging 100 past the end of a view 100 long gives (1 - 1 / 1.55) * 100 = 35.5; longer drags
  // approach viewSize.
  return (1.0f - 1.0f / (std::fabs(over) * 0.55f / viewSize + 1.0f)) * viewSize * sign;
}

glm::vec2 ScrollMath::Offset(glm::vec2 viewMin, glm::vec2 viewMax, glm::vec2 contentMin, glm::vec2 contentMax,
                             bool horizontal, bool vertical, glm::vec2 delta) {
  glm::vec2 offset(0.0f);
  if (horizontal) {
    float mn = contentMin.x + delta.x, mx = contentMax.x + delta.x;
    if (mn > viewMin.x) {
      offset.x = viewMin.x - mn;
    } else if (mx < viewMax.x) {
      offset.x = viewMax.x - mx;
    }
  }
  if (vertical) {
    // The top end wins: a list shorter than its view rests against the top.
    float mn = contentMin.y + delta.y, mx = contentMax.y + delta.y;
    if (mx < viewMax.y) {
      offset.y = viewMax.y - mx;
    } else if (mn > viewMin.y) {
      offset.y = viewMin.y - mn;
    }
  }
  return offset;
}

void ScrollMath::AdjustBounds(glm::vec2 viewSize, glm::vec2 pivot, glm::vec2& size, glm::vec2& center) {
  glm::vec2 excess = viewSize - size;
  for (int a = 0; a < 2; ++a) {
    if (excess[a] > 0.0f) {
      // View 100 and content from 40 to 100 with pivot 1: the excess of 40 moves the centre from
      // 70 to 50, so the bounds become 0 to 100 and the pivot end stays put.
      center[a] -= excess[a] * (pivot[a] - 0.5f);
      size[a] = viewSize[a];
    }
  }
}

void ScrollMath::GlideAxis(float& position, float& velocity, float offset, bool elastic, float elasticity,
                           bool inertia, float rate, float dt) {
  if (elastic && offset != 0.0f) {
    float speed = velocity;
    float target = position + offset;
    position = SmoothDamp(position, target, speed, elasticity, std::numeric_limits<float>::infinity(), dt);
    if (std::fabs(speed) < 1.0f) {
      speed = 0.0f;
      // The spring only approaches its target; land on it once the rest is invisible, or the
      // content stays a hair out of range and the next fling would be spent on the spring.
      if (std::fabs(target - position) < SETTLE_DISTANCE) position = target;
    }
    velocity = speed;
  } else if (inertia) {
    // The power of dt makes the loss independent of frame rate: two frames of 0.05 s slow it as
    // much as one of 0.1 s.
    velocity *= std::pow(rate, dt);
    if (std::fabs(velocity) < 1.0f) velocity = 0.0f;
    position += velocity * dt;
  } else {
    velocity = 0.0f;
  }
}

}  // namespace engine

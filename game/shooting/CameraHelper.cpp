/*
 * Finds the highest ground beneath a camera path by sampling the path and casting a ray down from
 * each sample.
 */
#include "game/shooting/CameraHelper.h"

#include <algorithm>
#include <limits>

#include "engine/Core/Math.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody.h"
#include "game/core/Bezier.h"

float CameraHelper::GetMaxHeight(float total_time, std::span<const glm::vec3> pos) {
  if (pos.size() < 2) return 0.0f;
  float highest = -std::numeric_limits<float>::infinity();
  for (int k = 1; k <= SAMPLES; ++k) {
    // With a total_time of 2, k = 25 gives time 1 and t = 0.5. Since k starts at 1, the path's
    // start is not sampled, and min keeps rounding from pushing t past 1.
    const float time = static_cast<float>(k) * total_time / static_cast<float>(SAMPLES);
    const float t = total_time > 0.0f ? std::min(1.0f, time / total_time) : 1.0f;
    const glm::vec3 sample = pos.size() == 2 ? engine::math::Lerp(pos[1], pos[0], t)
                                             : KT::Util::Bezier(pos[0], pos[1], pos[2]).GetPointAtTime(t);
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(sample, glm::vec3(0.0f, -1.0f, 0.0f), hit))
      highest = std::max(highest, hit.point.y);
  }
  return highest;
}

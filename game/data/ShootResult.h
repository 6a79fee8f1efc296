#pragma once
// One hit of a shot on one target: where and when the shot meets it and the ring score of the
// hit zone. Plain record, made by the shot resolution and read by the projectile, the targets
// and the battle mediator.
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>

#include "engine/Core/Ref.h"

namespace engine {
class Collider;
}

class ShootResult {
 public:
  std::int32_t id = 0;            // target id
  glm::vec3 hitNormal{0.0f};      // unit direction of travel of the step that found the hit
  glm::vec3 hitRealPos{0.0f};     // world hit point
  glm::vec3 hitRelPos{0.0f};      // the hit point in the collider's local space
  float hitTime = 0.0f;           // seconds from the shot's start
  std::int32_t hitScoreIndex = 0;  // -1 from the shot resolution; the targets number effects with it
  std::int32_t hitScore = 0;      // ring score of the hit zone
  engine::Ref<engine::Collider> hitCollider;

  // All fields; hitRelPos only when a collider is given (its transform's inverse of the point).
  static std::shared_ptr<ShootResult> GetData(std::int32_t target_id, glm::vec3 hit_normal, glm::vec3 hit_real_pos,
                                              float hit_time, std::int32_t hit_score_index, std::int32_t score,
                                              engine::Collider* collider);
};

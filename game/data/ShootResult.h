#pragma once
// One hit of a shot. Only the fields the battle records and the battle mediator read are
// here; the shot code owns the full record.
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/Core/Ref.h"
#include "engine/Physics/Collider.h"

class ShootResult {
 public:
  std::int32_t id = 0;        // target id
  std::int32_t hitScore = 0;  // ring score of the hit zone
  engine::Ref<engine::Collider> hitCollider;
  glm::vec3 hitNormal{0.0f};  // surface normal at the hit
};

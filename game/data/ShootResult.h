#pragma once
// One hit of a shot. Only the fields the battle records read are here; the shot code owns
// the full record.
#include <cstdint>

#include <glm/vec3.hpp>

class ShootResult {
 public:
  std::int32_t id = 0;        // target id
  std::int32_t hitScore = 0;  // ring score of the hit zone
  glm::vec3 hitNormal{0.0f};  // surface normal at the hit
};

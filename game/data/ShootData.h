#pragma once
// One shot with its ordered hits. Only the fields the battle records read are here; the
// shot code owns the full record.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "game/data/ShootResult.h"

class ShootData {
 public:
  float hitTime = 0.0f;
  float totalTime = 0.0f;
  std::int32_t round = 0;
  glm::vec3 firePos{0.0f};
  glm::vec3 fireDirectDestPos{0.0f};
  std::int32_t weaponId = 0;
  std::int32_t weaponType = 0;
  std::vector<std::shared_ptr<ShootResult>> listResults;
};

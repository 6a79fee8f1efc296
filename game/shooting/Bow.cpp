/*
 * Finds the bow model's clip component and turns a shot's distance and speed into a flight time.
 */
#include "game/shooting/Bow.h"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Reflect/ComponentFactory.h"
#include "game/core/OrrinUtils.h"
#include "game/shooting/BattleRig.h"

BOLTMERE_REGISTER_COMPONENT(Bow, "Bow")

engine::Animation* Bow::animNode() const {
  engine::Transform* node = OrrinUtils::FindChild(GetTransform(), "anim_node");
  return node ? node->GetGameObject()->GetComponent<engine::Animation>() : nullptr;
}

float Bow::GetTotalFlightTime(glm::vec3 start, glm::vec3 dest, float velocity) {
  // Keeps the division away from zero: 50 units at 25 per second take 2 seconds, at 0 forever.
  if (std::fabs(velocity) < 1e-6f) return std::numeric_limits<float>::infinity();
  return glm::length(dest - start) / velocity;
}

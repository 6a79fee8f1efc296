#include "game/menus/UIFlyCurrency.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/Core/Random.h"
#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(UIFlyCurrency, "UIFlyCurrency")

glm::vec3 UIFlyCurrency::BurstTarget(glm::vec3 from) {
  const glm::vec2 disc = engine::Random::GetInsideUnitCircle();
  return from + glm::vec3(disc.x, disc.y, 0.0f) * boomRange;
}

// Spherical interpolation of two position vectors: the direction turns along the great arc
// while the length moves linearly; nearly parallel or opposite vectors fall back to a straight line.
glm::vec3 UIFlyCurrency::BurstPoint(glm::vec3 from, glm::vec3 target, float t) {
  const float la = glm::length(from), lb = glm::length(target);
  if (la < 1e-6f || lb < 1e-6f) return from + (target - from) * t;
  const glm::vec3 a = from / la, b = target / lb;
  const float dot = glm::clamp(glm::dot(a, b), -1.0f, 1.0f);
  const float angle = std::acos(dot);
  const float length = la + (lb - la) * t;
  const float s = std::sin(angle);
  if (angle < 1e-4f || s < 1e-4f) return from + (target - from) * t;
  const glm::vec3 dir = (std::sin((1.0f - t) * angle) / s) * a + (std::sin(t * angle) / s) * b;
  return dir * length;
}

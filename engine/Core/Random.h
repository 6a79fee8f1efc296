#pragma once
// The engine's shared random generator (xorshift128). Belongs to the run: seeded from
// engine::Seed when the application starts, so a fixed seed repeats a run; InitState reseeds it.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Random {
 public:
  static void InitState(int seed);
  // Uniform in [min, maxExclusive); min when the range is empty.
  static int Range(int min, int maxExclusive);
  // Uniform in [min, maxInclusive].
  static float Range(float min, float maxInclusive);
  // Uniform in [0, 1].
  static float GetValue();
  static glm::vec2 GetInsideUnitCircle();
  static glm::vec3 GetInsideUnitSphere();
  static glm::vec3 GetOnUnitSphere();
  static glm::quat GetRotation();
  // Reseeds from engine::Seed (application start).
  static void Reseed();
};

}  // namespace engine

#include "engine/Core/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/Core/Math.h"
#include "engine/Core/Seed.h"

namespace engine {
namespace {

struct State {
  std::uint32_t x = 0, y = 0, z = 0, w = 0;
};
State gR;

void Init(std::uint32_t seed) {
  // Spread one word over the four state words (Knuth's multiplier), as xorshift needs a
  // non-zero state.
  gR.x = seed;
  gR.y = gR.x * 1812433253u + 1u;
  gR.z = gR.y * 1812433253u + 1u;
  gR.w = gR.z * 1812433253u + 1u;
  if ((gR.x | gR.y | gR.z | gR.w) == 0) gR.w = 1;
}

// Seeded by every application start (Random::Reseed) in the run's fixed order; before any
// run it gives the stream of seed 0 rather than drawing a seed on first use.
[[maybe_unused]] const bool kDefaultSeeded = (Init(0), true);

std::uint32_t Next() {
  std::uint32_t t = gR.x ^ (gR.x << 11);
  gR.x = gR.y;
  gR.y = gR.z;
  gR.z = gR.w;
  gR.w = gR.w ^ (gR.w >> 19) ^ t ^ (t >> 8);
  return gR.w;
}

// [0, 1] inclusive, 23 bits.
float Unit() { return static_cast<float>(Next() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu); }

}  // namespace

void Random::InitState(int seed) { Init(static_cast<std::uint32_t>(seed)); }

void Random::Reseed() { Init(static_cast<std::uint32_t>(Seed::Next())); }

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

float Random::Range(float min, float maxInclusive) { return min + (maxInclusive - min) * Unit(); }

float Random::GetValue() { return Unit(); }

glm::vec2 Random::GetInsideUnitCircle() {
  float angle = Unit() * 2.0f * math::PI;
  float r = std::sqrt(Unit());
  return {r * std::cos(angle), r * std::sin(angle)};
}

glm::vec3 Random::GetOnUnitSphere() {
  float z = Unit() * 2.0f - 1.0f;
  float angle = Unit() * 2.0f * math::PI;
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

glm::vec3 Random::GetInsideUnitSphere() { return GetOnUnitSphere() * std::cbrt(Unit()); }

glm::quat Random::GetRotation() {
  // Uniform over rotations (Shoemake).
  float u1 = Unit(), u2 = Unit() * 2.0f * math::PI, u3 = Unit() * 2.0f * math::PI;
  float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
  return glm::normalize(glm::quat(b * std::cos(u3), a * std::sin(u2), a * std::cos(u2), b * std::sin(u3)));
}

}  // namespace engine

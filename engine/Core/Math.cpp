/*
 * Builds and compares rotations as unit quaternions, with matching helpers for colours, scalars
 * and vectors. The rotation builders divide a direction by its length first, and one too short to
 * divide by gives the identity instead of NaN. Euler and EulerAngles are opposites and share one
 * axis order, so a change to either must be made in both. Nothing here keeps state.
 */
#include "engine/Core/Math.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Color Color::Lerp(const Color& a, const Color& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace math {

glm::quat AngleAxis(float degrees, glm::vec3 axis) {
  float len = glm::length(axis);
  if (len < 1e-12f) return glm::quat(1, 0, 0, 0);
  return glm::angleAxis(degrees * DEG2RAD, axis / len);
}

glm::quat Euler(glm::vec3 d) {
  // Applied to a vector: z first, then x, then y.
  return AngleAxis(d.y, UP) * AngleAxis(d.x, RIGHT) * AngleAxis(d.z, FORWARD);
}

namespace {
float Wrap360(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  // A tiny negative angle such as -1e-9 plus 360 rounds to exactly 360, which the half-open range
  // excludes.
  if (a >= 360.0f) a -= 360.0f;
  // Values a hair below 360 come from rounding of 0.
  if (a > 359.9999f) a = 0;
  return a;
}
}  // namespace

// Euler angles are not unique, so a round trip keeps the rotation but not always the numbers: x
// comes from an arcsine, and Euler(100, 0, 0) reads back as about (80, 180, 180).
glm::vec3 EulerAngles(const glm::quat& qIn) {
  glm::quat q = glm::normalize(qIn);
  glm::mat3 m = glm::mat3_cast(q);  // m[column][row]
  // R = Ry * Rx * Rz: R(1,2) = -sin(x), R(0,2) = sin(y)cos(x), R(2,2) = cos(y)cos(x),
  // R(1,0) = cos(x)sin(z), R(1,1) = cos(x)cos(z).
  float m12 = m[2][1];
  // Rounding can push the sine just past 1, where asin gives NaN.
  float sx = std::clamp(-m12, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  // Near x = ±90 degrees cos(x) nears 0 and both atan2 calls would work on noise. The limit leaves
  // about 0.06 degrees either side.
  if (std::fabs(sx) < 0.9999995f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: all of the turn about the vertical goes to y.
    z = 0;
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return {Wrap360(x * RAD2DEG), Wrap360(y * RAD2DEG), Wrap360(z * RAD2DEG)};
}

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
  float len = glm::length(forward);
  if (len < 1e-12f) return glm::quat(1, 0, 0, 0);
  glm::vec3 z = forward / len;
  glm::vec3 x = glm::cross(up, z);
  // A zero up vector lands here too, as its cross product is also zero.
  if (glm::length(x) < 1e-6f) {
    // Up parallel to forward: pick any perpendicular right.
    x = glm::cross(std::fabs(z.y) < 0.9f ? UP : FORWARD, z);
  }
  x = glm::normalize(x);
  // Up is rebuilt from the other two axes, since quat_cast needs perpendicular unit columns and
  // the given up may lean.
  glm::vec3 y = glm::cross(z, x);
  glm::mat3 m(x, y, z);
  return glm::normalize(glm::quat_cast(m));
}

glm::quat FromToRotation(glm::vec3 from, glm::vec3 to) {
  float lf = glm::length(from), lt = glm::length(to);
  if (lf < 1e-12f || lt < 1e-12f) return glm::quat(1, 0, 0, 0);
  glm::vec3 f = from / lf, t = to / lt;
  float d = glm::dot(f, t);
  // For opposite directions both 1 + d and the cross product vanish, so a half turn about some
  // perpendicular axis is used.
  if (d < -1.0f + 1e-6f) {
    glm::vec3 axis = glm::cross(RIGHT, f);
    if (glm::length(axis) < 1e-6f) axis = glm::cross(UP, f);
    return glm::angleAxis(PI, glm::normalize(axis));
  }
  glm::vec3 c = glm::cross(f, t);
  // (1 + d, cross) is a multiple of the half-angle quaternion, so normalising replaces the
  // trigonometry. At 90 degrees d is 0, giving w = 0.707.
  return glm::normalize(glm::quat(1.0f + d, c.x, c.y, c.z));
}

float Angle(const glm::quat& a, const glm::quat& b) {
  // q and -q are the same rotation; the absolute value picks the shorter way, so the result stays
  // within 180 degrees.
  float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  // d is the cosine of half the angle, hence the doubling. Angles under about 0.16 degrees read as
  // 0, which RotateTowards takes as arrived.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * RAD2DEG;
}

float Angle(glm::vec3 from, glm::vec3 to) {
  float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (denom < 1e-15f) return 0;
  return std::acos(std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)) * RAD2DEG;
}

glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) {
  return glm::normalize(glm::slerp(a, b, std::clamp(t, 0.0f, 1.0f)));
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0) return to;
  // With 90 degrees to go and maxDegrees 30, t is 1/3; the cap at 1 prevents overshoot.
  return glm::normalize(glm::slerp(from, to, std::min(1.0f, maxDegrees / angle)));
}

glm::mat4 TRS(glm::vec3 position, const glm::quat& rotation, glm::vec3 scale) {
  glm::mat4 m = glm::mat4_cast(rotation);
  // Scaling the rotation's columns applies scale along the object's own axes, before the turn.
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = glm::vec4(position, 1);
  return m;
}

float Clamp(float v, float min, float max) { return v < min ? min : (v > max ? max : v); }
int Clamp(int v, int min, int max) { return v < min ? min : (v > max ? max : v); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}
float Repeat(float t, float length) {
  if (length == 0) return 0;
  // floor, unlike fmod, folds negatives upwards: Repeat(-30, 360) is 330. The clamp absorbs
  // rounding.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  // With length 2, t = 3 stays 3 after Repeat and comes back as 1.
  return length - std::fabs(t - length);
}
float DeltaAngle(float current, float target) {
  // From 350 to 10 gives 20; from 10 to 350 gives 340, then -20.
  float d = Repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}
// The result is not wrapped: halfway from 350 to 10 is 360.
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
bool Approximately(float a, float b) {
  // The EPSILON term lets 0 equal 0 under the strict comparison.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), EPSILON * 8);
}
float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }
glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * Clamp01(t); }
glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistance) {
  glm::vec3 d = target - current;
  float len = glm::length(d);
  // The zero test matters when maxDistance is negative, where the division would otherwise be by
  // 0.
  if (len <= maxDistance || len == 0) return target;
  return current + d / len * maxDistance;
}

}  // namespace math
}  // namespace engine

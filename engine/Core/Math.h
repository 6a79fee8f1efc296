#pragma once
// Small value types and maths helpers shared by every engine area: colour, rect and the
// rotation conventions of the engine (left-handed, y up, z forward; Euler angles in degrees
// applied z first, then x, then y).
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// RGBA colour, components nominally in [0, 1].
struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  // Interpolation with t clamped to [0, 1].
  static Color Lerp(const Color& a, const Color& b, float t);

  friend constexpr bool operator==(const Color& x, const Color& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
  }
  friend constexpr Color operator*(const Color& x, const Color& y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
  }
  friend constexpr Color operator*(const Color& x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
  friend constexpr Color operator+(const Color& x, const Color& y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
  }
};

// Axis-aligned rectangle: (x, y) is the minimum corner, width and height may be negative.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  static constexpr Rect MinMax(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }

  constexpr float xMin() const { return width < 0 ? x + width : x; }
  constexpr float xMax() const { return width < 0 ? x : x + width; }
  constexpr float yMin() const { return height < 0 ? y + height : y; }
  constexpr float yMax() const { return height < 0 ? y : y + height; }
  constexpr glm::vec2 position() const { return {x, y}; }
  constexpr glm::vec2 size() const { return {width, height}; }
  constexpr glm::vec2 center() const { return {x + width / 2, y + height / 2}; }
  constexpr glm::vec2 min() const { return {xMin(), yMin()}; }
  constexpr glm::vec2 max() const { return {xMax(), yMax()}; }

  // Edges: min inclusive, max exclusive.
  constexpr bool Contains(glm::vec2 p) const {
    return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
  }
  constexpr bool Overlaps(const Rect& o) const {
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }

  friend constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  }
};

// Rotation and scalar helpers. Angles are degrees unless named otherwise.
namespace math {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float DEG2RAD = PI / 180.0f;
inline constexpr float RAD2DEG = 180.0f / PI;
inline constexpr float EPSILON = 1.17549435e-38f;

inline constexpr glm::vec3 FORWARD{0, 0, 1};
inline constexpr glm::vec3 BACK{0, 0, -1};
inline constexpr glm::vec3 UP{0, 1, 0};
inline constexpr glm::vec3 DOWN{0, -1, 0};
inline constexpr glm::vec3 RIGHT{1, 0, 0};
inline constexpr glm::vec3 LEFT{-1, 0, 0};

// Rotation by Euler angles in degrees: z first, then x, then y (q = qy * qx * qz).
glm::quat Euler(glm::vec3 degrees);
inline glm::quat Euler(float x, float y, float z) { return Euler(glm::vec3(x, y, z)); }
// The Euler angles of a rotation, each in [0, 360).
glm::vec3 EulerAngles(const glm::quat& q);
// Rotation of `degrees` about `axis` (positive turns clockwise looking along the axis).
glm::quat AngleAxis(float degrees, glm::vec3 axis);
// Rotation whose forward (z) is `forward` and whose up is as close to `up` as possible.
// A zero forward gives the identity.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = UP);
// Rotation that turns direction `from` onto `to`.
glm::quat FromToRotation(glm::vec3 from, glm::vec3 to);
// Angle in degrees between two rotations.
float Angle(const glm::quat& a, const glm::quat& b);
// Angle in degrees between two vectors, in [0, 180].
float Angle(glm::vec3 from, glm::vec3 to);
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
// Translation * rotation * scale.
glm::mat4 TRS(glm::vec3 position, const glm::quat& rotation, glm::vec3 scale);

float Clamp(float v, float min, float max);
int Clamp(int v, int min, int max);
float Clamp01(float v);
float Lerp(float a, float b, float t);  // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float v);  // clamped; 0 when a == b
float MoveTowards(float current, float target, float maxDelta);
float Repeat(float t, float length);
float PingPong(float t, float length);
// Shortest signed difference from `current` to `target` in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
// True when the two differ by less than a small, magnitude-relative tolerance.
bool Approximately(float a, float b);
float Sign(float v);  // 1 for v >= 0, else -1
glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t);
glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistance);

}  // namespace math
}  // namespace engine

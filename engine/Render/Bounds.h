/*
 * Only centre and half extents are stored: size and corners are worked out on each call, and edits
 * by corner are converted back.
 */
#pragma once
// An axis-aligned box: centre and half extents, world units.
#include <algorithm>
#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Bounds {
  glm::vec3 center{0, 0, 0};
  glm::vec3 extents{0, 0, 0};

  Bounds() = default;
  // Takes the full size, not the half: size 2 gives extents 1.
  Bounds(glm::vec3 c, glm::vec3 size) : center(c), extents(size * 0.5f) {}

  glm::vec3 GetSize() const { return extents * 2.0f; }
  glm::vec3 GetMin() const { return center - extents; }
  glm::vec3 GetMax() const { return center + extents; }
  void SetMinMax(glm::vec3 mn, glm::vec3 mx) {
    center = (mn + mx) * 0.5f;
    extents = (mx - mn) * 0.5f;
  }
  // A default box already holds the origin, so start from a first point to enclose only given
  // points.
  void Encapsulate(glm::vec3 p) { SetMinMax(glm::min(GetMin(), p), glm::max(GetMax(), p)); }
  bool Contains(glm::vec3 p) const {
    const glm::vec3 mn = GetMin(), mx = GetMax();
    return p.x >= mn.x && p.y >= mn.y && p.z >= mn.z && p.x <= mx.x && p.y <= mx.y && p.z <= mx.z;
  }
  // Comparisons are inclusive, so boxes that only touch do intersect.
  bool Intersects(const Bounds& o) const {
    const glm::vec3 a = GetMin(), b = GetMax(), c = o.GetMin(), d = o.GetMax();
    return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
  }
};

}  // namespace engine

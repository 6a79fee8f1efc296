/*
 * Tests whether a point lies in a polygon by counting edge crossings, and builds polygons mirrored
 * in x.
 */
#include "game/shooting/Polygon2D.h"

namespace KT::Util {

bool Polygon2D::PointInPolygon(glm::vec2 p) const {
  const auto& v = _verticles;
  const std::size_t n = v.size();
  bool inside = false;
  // For an empty polygon n - 1 wraps around, but the loop never runs.
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    // Only one end of the height range is inclusive, so a shared vertex is not counted twice on a
    // rising boundary.
    const bool spans = (v[i].y < p.y && p.y <= v[j].y) || (v[j].y < p.y && p.y <= v[i].y);
    // A spanning edge is never horizontal, so the division is safe.
    if (spans && p.x > v[i].x + (p.y - v[i].y) / (v[j].y - v[i].y) * (v[j].x - v[i].x)) inside = !inside;
  }
  return inside;
}

std::unique_ptr<Inverse_Polygon2D> Inverse_Polygon2D::create(const std::vector<glm::vec2>& vertices) {
  std::vector<glm::vec2> mirrored(vertices);
  for (auto& c : mirrored) c.x = -c.x;
  return std::make_unique<Inverse_Polygon2D>(std::move(mirrored));
}

}  // namespace KT::Util

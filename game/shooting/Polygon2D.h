#pragma once
// A 2D polygon (corners in order, the last joined to the first) with an even-odd point test,
// and its mirrored form for the left hand. Plain values.
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

namespace KT::Util {

class Polygon2D {
 public:
  explicit Polygon2D(std::vector<glm::vec2> vertices) : _verticles(std::move(vertices)) {}
  virtual ~Polygon2D() = default;

  const std::vector<glm::vec2>& Vects() const { return _verticles; }
  // Even-odd crossing test; an edge counts for the half-open span (lower y, higher y].
  bool PointInPolygon(glm::vec2 point) const;

 protected:
  std::vector<glm::vec2> _verticles;
};

class Inverse_Polygon2D : public Polygon2D {
 public:
  explicit Inverse_Polygon2D(std::vector<glm::vec2> vertices) : Polygon2D(std::move(vertices)) {}
  // A new polygon with every x negated; `vertices` is left as it is.
  static std::unique_ptr<Inverse_Polygon2D> create(const std::vector<glm::vec2>& vertices);
};

}  // namespace KT::Util

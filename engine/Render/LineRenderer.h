#pragma once
// A polyline through its positions (world space or the object's space), with widths and
// colours at both ends.
#include <glm/vec3.hpp>
#include <vector>

#include "engine/Core/Math.h"
#include "engine/Render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  RendererKind GetKind() const override { return RendererKind::Line; }

  bool useWorldSpace = true;
  bool loop = false;
  float startWidth = 1.0f;
  float endWidth = 1.0f;
  Color startColor = Color::White();
  Color endColor = Color::White();

  int GetPositionCount() const { return static_cast<int>(positions_.size()); }
  // Grows with copies of the last point (or the origin), shrinks from the end.
  void SetPositionCount(int count);
  glm::vec3 GetPosition(int index) const;
  void SetPosition(int index, glm::vec3 p);  // out-of-range indices are ignored
  void SetPositions(const std::vector<glm::vec3>& ps) { positions_ = ps; }
  const std::vector<glm::vec3>& GetPositions() const { return positions_; }

  template <class V>
  void Visit(V& v) {
    VisitRenderer(v);
    v("useWorldSpace", useWorldSpace);
    v("loop", loop);
    v("startWidth", startWidth);
    v("endWidth", endWidth);
    v("positions", positions_);
  }

 protected:
  Bounds LocalBounds(bool& world) const override;

 private:
  std::vector<glm::vec3> positions_;
};

}  // namespace engine

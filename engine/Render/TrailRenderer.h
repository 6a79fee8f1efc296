#pragma once
// A trail behind a moving object: the points it passed in the last `time` seconds, recorded
// each frame after the object moved (LateUpdate), in world space.
#include <glm/vec3.hpp>
#include <vector>

#include "engine/Render/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
 public:
  RendererKind GetKind() const override { return RendererKind::Trail; }

  float time = 5.0f;  // seconds a point stays
  float startWidth = 1.0f;
  float endWidth = 0.0f;
  float minVertexDistance = 0.1f;
  bool emitting = true;

  void Clear() { points_.clear(); }
  int GetPositionCount() const { return static_cast<int>(points_.size()); }
  glm::vec3 GetPosition(int index) const;

  template <class V>
  void Visit(V& v) {
    VisitRenderer(v);
    v("time", time);
    v("startWidth", startWidth);
    v("endWidth", endWidth);
    v("minVertexDistance", minVertexDistance);
    v("emitting", emitting);
  }

  void LateUpdate() override;
  void OnDisable() override { Clear(); }

 protected:
  Bounds LocalBounds(bool& world) const override;

 private:
  struct Point {
    glm::vec3 position;
    float born;  // Time::GetTime() when recorded
  };
  std::vector<Point> points_;
};

}  // namespace engine

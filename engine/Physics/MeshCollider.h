#pragma once
// A convex collider whose geometry comes from content: a primitive shape ("box", "sphere",
// "capsule", "cylinder", "plane") fitted to `size`, or the convex hull of `vertices`. Shapes
// are always simulated as convex; `convex` is kept for callers that set and read it.
#include <string>
#include <vector>

#include "engine/Physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
 public:
  template <class V>
  void Visit(V& v) {
    v("isTrigger", isTrigger_);
    v("convex", convex_);
    v("shape", shape_);
    v("size", size_);
    v("center", center_);
    v("vertices", vertices_);
  }

  bool GetConvex() const { return convex_; }
  void SetConvex(bool convex) { convex_ = convex; }
  const std::string& GetShape() const { return shape_; }
  // An unknown name is logged and built as a box.
  void SetShape(const std::string& shape);
  glm::vec3 GetSize() const { return size_; }
  void SetSize(glm::vec3 size);
  glm::vec3 GetCenter() const { return center_; }
  void SetCenter(glm::vec3 c);
  const std::vector<glm::vec3>& GetVertices() const { return vertices_; }
  // A non-empty list makes the shape the hull of these points.
  void SetVertices(std::vector<glm::vec3> vertices);
  PhysicsShape BuildShape(glm::vec3 scale) const override;

 private:
  bool convex_ = true;
  std::string shape_ = "box";
  glm::vec3 size_{1.0f};
  glm::vec3 center_{0.0f};
  std::vector<glm::vec3> vertices_;
};

}  // namespace engine

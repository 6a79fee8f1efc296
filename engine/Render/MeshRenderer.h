#pragma once
// Draws a primitive shape (box, sphere, capsule, cylinder, plane) of the given size; meshes
// are stood in for by these shapes, so bounds and a window back end have real geometry.
#include <glm/vec3.hpp>
#include <string>

#include "engine/Render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
 public:
  RendererKind GetKind() const override { return RendererKind::Mesh; }

  std::string shape = "box";
  glm::vec3 size{1, 1, 1};  // full extent of the shape in its own space

  template <class V>
  void Visit(V& v) {
    VisitRenderer(v);
    v("shape", shape);
    v("size", size);
  }

 protected:
  Bounds LocalBounds(bool& world) const override;
};

}  // namespace engine

#pragma once
// The unit primitive shapes the scene renderer draws mesh renderers with (box, sphere,
// capsule, cylinder, plane, and a quad for sprites), built once into one vertex buffer.
// Every shape spans -0.5..0.5 on its axes, so the renderer's `size` scales it to its full
// extent; the plane lies in x/z facing +y, the quad in x/y facing -z (towards a camera that
// looks along +z). The capsule's vertices carry which cap they belong to (-1, 0, +1), so the
// vertex shader keeps its ends round under any size. Triangles are counter-clockwise as the
// camera sees their front (see Gl.h for the handedness). Lives while the GL context does.
#include <string_view>

#include "engine/Window/Gl.h"

namespace engine::scene {

// Vertex layout of the shape buffer: position, normal, uv, cap.
constexpr int SHAPE_FLOATS = 9;

struct ShapeRange {
  GLint first = 0;
  GLsizei count = 0;
  bool closed = true;     // back faces may be culled
  bool capsule = false;   // the vertex shader rounds its ends
};

class SceneMeshes {
 public:
  // Uploads every shape; false when the driver gave no buffer.
  bool Build();
  void Release();
  GLuint GetVertexArray() const { return vao_; }
  // The shape by its MeshRenderer name; unknown names draw as a box.
  const ShapeRange& Get(std::string_view shape) const;
  const ShapeRange& Quad() const { return quad_; }

 private:
  GLuint vao_ = 0, vbo_ = 0;
  ShapeRange box_, sphere_, capsule_, cylinder_, plane_, quad_;
};

}  // namespace engine::scene

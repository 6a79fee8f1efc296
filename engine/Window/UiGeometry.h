#pragma once
// The vertices the UI renderer batches, and the shapes of images on plain values: a rect given
// by its four world corners, parts of it (a horizontal or vertical fill, a sprite fitted to its
// aspect) and radial fills as fans around their origin. Fractions run 0..1 across the rect from
// its lower left corner.
#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine::ui {

struct Vertex {
  float x, y, z;
  float u, v;
  float r, g, b, a;
};

// A rect placed in the world: the corners as RectTransform::GetWorldCorners gives them (lower
// left, upper left, upper right, lower right) and the texture coordinates across it.
struct Frame {
  glm::vec3 origin{0.0f}, xAxis{1.0f, 0.0f, 0.0f}, yAxis{0.0f, 1.0f, 0.0f};
  glm::vec2 uvMin{0.0f}, uvMax{1.0f};
  // Flattens to z = 0 (overlay canvases draw in screen pixels).
  static Frame FromCorners(const std::array<glm::vec3, 4>& corners, bool flatten);
  Vertex At(glm::vec2 f, const glm::vec4& color) const;
};

// Two triangles covering fractions [fmin, fmax] of the frame.
void AppendRect(std::vector<Vertex>& out, const Frame& frame, glm::vec2 fmin, glm::vec2 fmax, const glm::vec4& color);

// A sliced image: nine parts, the corners kept at their size, the edges stretched along one
// axis and the centre along both. `cuts` are the rect fractions where the left/bottom border
// ends and the right/top border begins, `uvCuts` the same places in fractions of the sprite;
// the centre is left out unless `fillCenter`.
void AppendSliced(std::vector<Vertex>& out, const Frame& frame, glm::vec2 cutsMin, glm::vec2 cutsMax,
                  glm::vec2 uvCutsMin, glm::vec2 uvCutsMax, bool fillCenter, const glm::vec4& color);

// The rect fractions of a sliced image's borders: `border` (left, bottom, right, top) in rect
// units over `rectSize`, shrunk evenly when the two borders of an axis are wider than the rect.
void SliceCuts(glm::vec2 rectSize, const glm::vec4& border, glm::vec2& cutsMin, glm::vec2& cutsMax);

// Fraction box of a sprite of `aspect` (width / height) fitted inside a rect of `rectSize`,
// placed by the rect's pivot along the axis with room to spare.
void FitAspect(glm::vec2 rectSize, float aspect, glm::vec2 pivot, glm::vec2& fmin, glm::vec2& fmax);

// The fraction box a horizontal (vertical) fill shows: origin 0 fills from the left (bottom),
// 1 from the right (top).
void LinearFill(bool vertical, int fillOrigin, float amount, glm::vec2& fmin, glm::vec2& fmax);

enum class Radial { Quarter, Half, Full };
// The region of the rect a radial fill shows, as a fan: the centre first, then points along the
// rect's edge in sweep order (empty when nothing shows). Quarter: origin 0..3 is the lower left,
// upper left, upper right, lower right corner; Half: the bottom, left, top, right edge's middle;
// Full: the sweep starts towards the bottom, right, top, left edge.
std::vector<glm::vec2> RadialFan(Radial kind, int fillOrigin, bool clockwise, float amount);

// Triangles (centre, p[i], p[i+1]) of a fan in fractions of the frame.
void AppendFan(std::vector<Vertex>& out, const Frame& frame, const std::vector<glm::vec2>& fan, const glm::vec4& color);

}  // namespace engine::ui

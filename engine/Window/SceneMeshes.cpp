/*
 * Generates the shapes on the CPU as plain triangle lists and uploads them into one static vertex
 * buffer read through one vertex array. The Add functions emit corners in whatever order is handy,
 * and Builder turns each triangle so that its front agrees with its normals. Build notes where
 * each shape starts and how many vertices it has, so a draw needs nothing but the vertex array and
 * a range. Build and Release both need the GL context to be current.
 */
#include "engine/Window/SceneMeshes.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace engine::scene {

namespace {

constexpr float PI = 3.14159265f;
constexpr int SEGMENTS = 20;  // around the y axis
constexpr int RINGS = 12;     // pole to pole (even: the capsule splits at the equator)

struct Vertex {
  glm::vec3 p, n;
  glm::vec2 uv;
  float cap = 0.0f;
};

class Builder {
 public:
  explicit Builder(std::vector<float>& out) : out_(out) {}

  // Appends a triangle with its front towards the vertices' normals; drops degenerate ones
  // (sphere poles).
  void Triangle(Vertex a, Vertex b, Vertex c) {
    // The capsule's caps sit apart as drawn: judge the winding on that shape.
    auto shown = [](const Vertex& v) { return v.p + glm::vec3(0, v.cap * 0.5f, 0); };
    // The two equator rings of the capsule share their positions and differ in `cap` alone.
    // Without the shift the band between them would have no area and be dropped below, leaving the
    // capsule without its straight side.
    const glm::vec3 face = glm::cross(shown(b) - shown(a), shown(c) - shown(a));
    if (glm::dot(face, face) < 1e-12f) return;
    // Left-handed: counter-clockwise on screen is a clockwise turn by the right-hand rule.
    if (glm::dot(face, a.n + b.n + c.n) > 0.0f) std::swap(b, c);
    for (const Vertex* v : {&a, &b, &c}) {
      out_.insert(out_.end(), {v->p.x, v->p.y, v->p.z, v->n.x, v->n.y, v->n.z, v->uv.x, v->uv.y, v->cap});
    }
  }
  void Quad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

 private:
  std::vector<float>& out_;
};

// For axis 0 the face normal is x, s runs along y and t along z. The same corner order winds
// opposite ways on the two sides of an axis; Triangle sorts that out. Six faces give 36 vertices.
void AddBox(Builder& b) {
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {-1.0f, 1.0f}) {
      glm::vec3 n(0), u(0), v(0);
      n[axis] = side;
      u[(axis + 1) % 3] = 1.0f;
      v[(axis + 2) % 3] = 1.0f;
      auto at = [&](float s, float t) {
        return Vertex{0.5f * n + (s - 0.5f) * u + (t - 0.5f) * v, n, {s, t}};
      };
      b.Quad(at(0, 0), at(1, 0), at(1, 1), at(0, 1));
    }
  }
}

// Rings of (polar angle, cap) from the top; the capsule repeats the equator once per cap so
// the band between them becomes its straight side.
void AddRoundShape(Builder& b, bool capsule) {
  // With 12 rings a sphere gets 13 entries and a capsule 14, because index 6 is entered twice.
  std::vector<std::pair<float, float>> rings;
  for (int i = 0; i <= RINGS; ++i) {
    const float theta = PI * static_cast<float>(i) / RINGS;
    if (!capsule) {
      rings.emplace_back(theta, 0.0f);
    } else if (i < RINGS / 2) {
      rings.emplace_back(theta, 1.0f);
    } else if (i == RINGS / 2) {
      rings.emplace_back(theta, 1.0f);
      rings.emplace_back(theta, -1.0f);
    } else {
      rings.emplace_back(theta, -1.0f);
    }
  }
  auto at = [&](std::size_t ring, int seg) {
    const auto [theta, cap] = rings[ring];
    const float phi = 2.0f * PI * static_cast<float>(seg) / SEGMENTS;
    const glm::vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
    return Vertex{0.5f * n, n, {static_cast<float>(seg) / SEGMENTS, 1.0f - theta / PI}, cap};
  };
  for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
    // The last segment ends at u = 1 instead of wrapping to segment 0, so the texture does not run
    // backwards across the seam. At a pole one ring shrinks to a point, and one triangle of each
    // quad is dropped.
    for (int s = 0; s < SEGMENTS; ++s) b.Quad(at(r, s), at(r, s + 1), at(r + 1, s + 1), at(r + 1, s));
  }
}

void AddCylinder(Builder& b) {
  auto rim = [](int seg, float y, glm::vec3 n) {
    const float phi = 2.0f * PI * static_cast<float>(seg) / SEGMENTS;
    const glm::vec3 p{0.5f * std::cos(phi), y, 0.5f * std::sin(phi)};
    // A zero normal asks for the curved side: the normal then points outwards from the axis, and
    // doubling the 0.5 radius gives it length 1. A cap passes its own normal and takes its uv from
    // x and z.
    if (n == glm::vec3(0)) return Vertex{p, glm::vec3(p.x, 0, p.z) * 2.0f, {static_cast<float>(seg) / SEGMENTS, y + 0.5f}};
    return Vertex{p, n, {p.x + 0.5f, p.z + 0.5f}};
  };
  const glm::vec3 up(0, 1, 0), down(0, -1, 0);
  for (int s = 0; s < SEGMENTS; ++s) {
    b.Quad(rim(s, 0.5f, {}), rim(s + 1, 0.5f, {}), rim(s + 1, -0.5f, {}), rim(s, -0.5f, {}));
    b.Triangle(Vertex{{0, 0.5f, 0}, up, {0.5f, 0.5f}}, rim(s, 0.5f, up), rim(s + 1, 0.5f, up));
    b.Triangle(Vertex{{0, -0.5f, 0}, down, {0.5f, 0.5f}}, rim(s, -0.5f, down), rim(s + 1, -0.5f, down));
  }
}

void AddPlane(Builder& b) {
  const glm::vec3 n(0, 1, 0);
  auto at = [&](float s, float t) { return Vertex{{s - 0.5f, 0, t - 0.5f}, n, {s, t}}; };
  b.Quad(at(0, 0), at(1, 0), at(1, 1), at(0, 1));
}

void AddQuad(Builder& b) {
  const glm::vec3 n(0, 0, -1);
  auto at = [&](float s, float t) { return Vertex{{s - 0.5f, t - 0.5f, 0}, n, {s, t}}; };
  b.Quad(at(0, 0), at(1, 0), at(1, 1), at(0, 1));
}

}  // namespace

bool SceneMeshes::Build() {
  std::vector<float> data;
  Builder builder(data);
  auto add = [&](ShapeRange& range, auto&& fill, bool closed, bool capsule) {
    // Ranges count vertices, not floats: the box takes 0 to 35, so the sphere starts at 36.
    range.first = static_cast<GLint>(data.size() / SHAPE_FLOATS);
    fill(builder);
    range.count = static_cast<GLsizei>(data.size() / SHAPE_FLOATS) - range.first;
    range.closed = closed;
    range.capsule = capsule;
  };
  add(box_, AddBox, true, false);
  add(sphere_, [](Builder& b) { AddRoundShape(b, false); }, true, false);
  add(capsule_, [](Builder& b) { AddRoundShape(b, true); }, true, true);
  add(cylinder_, AddCylinder, true, false);
  add(plane_, AddPlane, false, false);
  add(quad_, AddQuad, false, false);

  gl::ForeignAllocations foreign;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  if (!vao_ || !vbo_) return false;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  const GLsizei stride = SHAPE_FLOATS * sizeof(float);
  // The sizes add up to SHAPE_FLOATS and give float offsets 0, 3, 6 and 8. They must follow the
  // order in which Builder::Triangle writes a vertex.
  const int sizes[] = {3, 3, 2, 1};
  std::size_t offset = 0;
  for (GLuint i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset * sizeof(float)));
    offset += static_cast<std::size_t>(sizes[i]);
  }
  glBindVertexArray(0);
  return true;
}

void SceneMeshes::Release() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  // Zeroed names make a second Release do nothing.
  vao_ = vbo_ = 0;
}

// The result refers to a member, so callers may keep its address while this object lives. Names
// match exactly, case included.
const ShapeRange& SceneMeshes::Get(std::string_view shape) const {
  if (shape == "sphere") return sphere_;
  if (shape == "capsule") return capsule_;
  if (shape == "cylinder") return cylinder_;
  if (shape == "plane") return plane_;
  if (shape == "quad") return quad_;
  return box_;
}

}  // namespace engine::scene

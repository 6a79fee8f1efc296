/*
 * Turns particles and point lists into triangles for one camera, appended to the caller's float
 * array without clearing it, so several renderers can share one buffer. Both public functions
 * compute the four corners of a quad and hand them to Quad, which repeats two of them to make six
 * vertices.
 */
#include "engine/Window/SceneBatches.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace engine::scene {

namespace {

void Vertex(std::vector<float>& out, glm::vec3 p, float u, float v, const Color& c) {
  out.insert(out.end(), {p.x, p.y, p.z, u, v, c.r, c.g, c.b, c.a});
}

// Two triangles over the corners a (uv 0,0), b (1,0), c (1,1), d (0,1); the colours run
// from the a-d edge to the b-c edge.
void Quad(std::vector<float>& out, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, const Color& first,
          const Color& last) {
  Vertex(out, a, 0, 0, first);
  Vertex(out, b, 1, 0, last);
  Vertex(out, c, 1, 1, last);
  Vertex(out, a, 0, 0, first);
  Vertex(out, c, 1, 1, last);
  Vertex(out, d, 0, 1, first);
}

Color Lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void AppendParticles(const std::vector<ParticleSystem::Particle>& particles, const Color& tint, glm::vec3 right,
                     glm::vec3 up, std::vector<float>& out) {
  out.reserve(out.size() + particles.size() * 6 * BATCH_FLOATS);
  for (const auto& p : particles) {
    Color c = tint;
    // With 1 s left of 4 the alpha drops to a quarter; a start lifetime of zero skips the division
    // and leaves the tint's alpha alone.
    if (p.startLifetime > 0.0f) c.a *= std::clamp(p.remainingLifetime / p.startLifetime, 0.0f, 1.0f);
    const glm::vec3 r = right * (p.startSize * 0.5f), u = up * (p.startSize * 0.5f);
    Quad(out, p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u, c, c);
  }
}

void AppendRibbon(const std::vector<glm::vec3>& points, float firstWidth, float lastWidth, const Color& firstColor,
                  const Color& lastColor, glm::vec3 eye, std::vector<float>& out) {
  // One point makes no segment; stopping here also keeps `last` at 1 or more for the divisions
  // below.
  if (points.size() < 2) return;
  const float last = static_cast<float>(points.size() - 1);
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const glm::vec3 a = points[i], b = points[i + 1];
    const glm::vec3 along = b - a, toEye = eye - (a + b) * 0.5f;
    glm::vec3 side = glm::cross(along, toEye);
    const float len = glm::length(side);
    // A repeated point, or a segment aimed straight at the eye, has no sideways direction, and
    // dividing by a zero length would put NaN into the buffer.
    if (len < 1e-6f) continue;
    side /= len;
    // Five points give segment 1 the span 0.25 to 0.5 and segment 2 starts at 0.5, so neighbours
    // agree in width and colour.
    const float t0 = static_cast<float>(i) / last, t1 = static_cast<float>(i + 1) / last;
    const float w0 = 0.5f * (firstWidth + (lastWidth - firstWidth) * t0);
    const float w1 = 0.5f * (firstWidth + (lastWidth - firstWidth) * t1);
    // The quad runs a-d at one end and b-c at the other, so its colours follow the line.
    Quad(out, a - side * w0, b - side * w1, b + side * w1, a + side * w0, Lerp(firstColor, lastColor, t0),
         Lerp(firstColor, lastColor, t1));
  }
}

}  // namespace engine::scene

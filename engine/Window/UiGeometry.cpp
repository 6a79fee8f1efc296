/*
 * Image shapes are worked out here as numbers alone, with no GL calls and no state kept between
 * calls. A frame turns fractions of a rect into world positions and texture coordinates together,
 * so cutting a shape in fractions cuts its picture at the same places. The box and fan functions
 * only compute fractions, and the append functions turn those into triangles at the end of the
 * caller's vertex list. A sliced image goes through SliceCuts first, a radial fill through
 * RadialFan first.
 */
#include "engine/Window/UiGeometry.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace engine::ui {

namespace {
constexpr float PI = 3.14159265358979f;
constexpr float EPS = 1e-5f;

// Where a ray from `c` (inside or on the unit square) at angle `a` leaves the square.
glm::vec2 LeaveSquare(glm::vec2 c, float a) {
  glm::vec2 d(std::cos(a), std::sin(a));
  // A cosine or sine that should be zero comes out tiny instead. From corner (0, 0) at a quarter
  // turn, d.x is about -4e-8, and -c.x / d.x would make t zero and pin the point to the corner;
  // snapped to 0, the x axis is ignored and the ray reaches (0, 1).
  if (std::fabs(d.x) < EPS) d.x = 0.0f;
  if (std::fabs(d.y) < EPS) d.y = 0.0f;
  float t = 1e9f;
  if (d.x > 0.0f) t = std::min(t, (1.0f - c.x) / d.x);
  if (d.x < 0.0f) t = std::min(t, -c.x / d.x);
  if (d.y > 0.0f) t = std::min(t, (1.0f - c.y) / d.y);
  if (d.y < 0.0f) t = std::min(t, -c.y / d.y);
  return glm::clamp(c + d * std::max(t, 0.0f), glm::vec2(0.0f), glm::vec2(1.0f));
}
}  // namespace

// The upper right corner c[2] is not read: the rect is taken as a parallelogram, which the two
// edges from the lower left corner describe in full.
Frame Frame::FromCorners(const std::array<glm::vec3, 4>& c, bool flatten) {
  Frame f;
  f.origin = c[0];
  f.xAxis = c[3] - c[0];
  f.yAxis = c[1] - c[0];
  if (flatten) {
    f.origin.z = 0.0f;
    f.xAxis.z = 0.0f;
    f.yAxis.z = 0.0f;
  }
  return f;
}

Vertex Frame::At(glm::vec2 f, const glm::vec4& color) const {
  const glm::vec3 p = origin + xAxis * f.x + yAxis * f.y;
  // The maximum may be smaller than the minimum, which flips the picture along that axis.
  const glm::vec2 uv = uvMin + (uvMax - uvMin) * f;
  return {p.x, p.y, p.z, uv.x, uv.y, color.r, color.g, color.b, color.a};
}

void AppendRect(std::vector<Vertex>& out, const Frame& frame, glm::vec2 fmin, glm::vec2 fmax, const glm::vec4& color) {
  const Vertex a = frame.At(fmin, color), b = frame.At({fmin.x, fmax.y}, color), c = frame.At(fmax, color),
               d = frame.At({fmax.x, fmin.y}, color);
  out.insert(out.end(), {a, b, c, a, c, d});
}

void AppendSliced(std::vector<Vertex>& out, const Frame& frame, glm::vec2 cutsMin, glm::vec2 cutsMax,
                  glm::vec2 uvCutsMin, glm::vec2 uvCutsMax, bool fillCenter, const glm::vec4& color) {
  // Neighbouring cuts bound the three columns and three rows, in the rect for xs and ys and in the
  // sprite for us and vs. Both use the same indices, so part (i, j) samples its own piece of the
  // sprite.
  const float xs[4] = {0.0f, cutsMin.x, cutsMax.x, 1.0f}, ys[4] = {0.0f, cutsMin.y, cutsMax.y, 1.0f};
  const float us[4] = {0.0f, uvCutsMin.x, uvCutsMax.x, 1.0f}, vs[4] = {0.0f, uvCutsMin.y, uvCutsMax.y, 1.0f};
  const glm::vec2 uvSpan = frame.uvMax - frame.uvMin;
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !fillCenter) continue;
      // Borders that meet leave a column or row without area, which adds no vertices.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      // A part is its own frame: the rect's fractions placed, the sprite's fractions sampled.
      Frame part = frame;
      part.origin = frame.origin + frame.xAxis * xs[i] + frame.yAxis * ys[j];
      part.xAxis = frame.xAxis * (xs[i + 1] - xs[i]);
      part.yAxis = frame.yAxis * (ys[j + 1] - ys[j]);
      part.uvMin = frame.uvMin + uvSpan * glm::vec2(us[i], vs[j]);
      part.uvMax = frame.uvMin + uvSpan * glm::vec2(us[i + 1], vs[j + 1]);
      AppendRect(out, part, glm::vec2(0.0f), glm::vec2(1.0f), color);
    }
  }
}

void SliceCuts(glm::vec2 size, const glm::vec4& border, glm::vec2& cutsMin, glm::vec2& cutsMax) {
  cutsMin = glm::vec2(0.0f);
  cutsMax = glm::vec2(1.0f);
  for (int axis = 0; axis < 2; ++axis) {
    const float extent = size[axis];
    // An axis without extent keeps the cuts 0 and 1, which avoids a division by zero.
    if (extent <= 0.0f) continue;
    float lo = std::max(border[axis], 0.0f), hi = std::max(border[axis + 2], 0.0f);
    if (lo + hi > extent) {
      // Borders of 80 and 120 in an extent of 100 give k = 0.5, so they become 40 and 60 and both
      // cuts land at 0.4.
      const float k = extent / (lo + hi);
      lo *= k;
      hi *= k;
    }
    cutsMin[axis] = lo / extent;
    cutsMax[axis] = 1.0f - hi / extent;
  }
}

void FitAspect(glm::vec2 size, float aspect, glm::vec2 pivot, glm::vec2& fmin, glm::vec2& fmax) {
  fmin = glm::vec2(0.0f);
  fmax = glm::vec2(1.0f);
  if (aspect <= 0.0f || size.x <= 0.0f || size.y <= 0.0f) return;
  const float rectAspect = size.x / size.y;
  if (rectAspect > aspect) {
    // A 200 x 100 rect with aspect 1 has rectAspect 2, so w is 0.5; a pivot of 0.5 then gives the
    // box 0.25 to 0.75 in x and the full height.
    const float w = aspect / rectAspect;  // fraction of the width used
    fmin.x = (1.0f - w) * pivot.x;
    fmax.x = fmin.x + w;
  } else {
    const float h = rectAspect / aspect;
    fmin.y = (1.0f - h) * pivot.y;
    fmax.y = fmin.y + h;
  }
}

void LinearFill(bool vertical, int fillOrigin, float amount, glm::vec2& fmin, glm::vec2& fmax) {
  const int axis = vertical ? 1 : 0;
  fmin = glm::vec2(0.0f);
  fmax = glm::vec2(1.0f);
  if (fillOrigin == 1) {
    // An amount of 0.25 from the far end shows 0.75 to 1. The amount is used as given, so the
    // caller keeps it within 0..1.
    fmin[axis] = 1.0f - amount;
  } else {
    fmax[axis] = amount;
  }
}

std::vector<glm::vec2> RadialFan(Radial kind, int fillOrigin, bool clockwise, float amount) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0.0f) return {};
  // Origins wrap in both directions, so the table lookups stay in range: 5 becomes 1 and -1
  // becomes 3.
  const int o = ((fillOrigin % 4) + 4) % 4;
  glm::vec2 centre(0.5f);
  float lo = 0.0f, sweep = 2.0f * PI;  // the angles shown lie in [lo, lo + sweep]
  switch (kind) {
    case Radial::Quarter: {
      static constexpr glm::vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      static constexpr float base[4] = {0.0f, -0.5f * PI, PI, 0.5f * PI};
      centre = corners[o];
      lo = base[o];
      sweep = 0.5f * PI;
      break;
    }
    case Radial::Half: {
      static constexpr glm::vec2 mids[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      static constexpr float base[4] = {0.0f, -0.5f * PI, PI, 0.5f * PI};
      centre = mids[o];
      lo = base[o];
      sweep = PI;
      break;
    }
    case Radial::Full: {
      // With a quarter shown clockwise from origin 0, the span is -PI to -PI / 2 and the fan is
      // the centre, (0, 0.5), (0, 0) and (0.5, 0).
      static constexpr float start[4] = {-0.5f * PI, 0.0f, 0.5f * PI, PI};
      // Clockwise runs towards smaller angles from the start direction.
      lo = clockwise ? start[o] - 2.0f * PI * amount : start[o];
      sweep = 2.0f * PI;
      break;
    }
  }
  // Quarter and half fills start clockwise from the upper end of their span.
  float a0 = lo, a1 = lo + sweep * amount;
  if (kind != Radial::Full) {
    if (clockwise) {
      a0 = lo + sweep * (1.0f - amount);
      a1 = lo + sweep;
    }
  } else {
    a1 = lo + sweep * amount;
  }
  std::vector<float> angles{a0};
  // The square's corners seen from the centre, inside the shown span, keep the edge exact.
  static constexpr glm::vec2 square[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  std::vector<float> inner;
  for (const glm::vec2& q : square) {
    const glm::vec2 d = q - centre;
    // A quarter fill's centre is itself a corner, and no direction leads from a point to itself.
    if (glm::length(d) < EPS) continue;
    // The angle from atan2 lies in -PI..PI, while a span may start below or end above that, so it
    // is moved by whole turns into the turn beginning at a0.
    float a = std::atan2(d.y, d.x);
    while (a < a0) a += 2.0f * PI;
    while (a >= a0 + 2.0f * PI) a -= 2.0f * PI;
    // Corners lying on either end of the span are left out, since a0 and a1 already give those
    // points.
    if (a > a0 + EPS && a < a1 - EPS) inner.push_back(a);
  }
  // The corners were met in the square's order; the fan needs them by rising angle or its
  // triangles would overlap.
  std::sort(inner.begin(), inner.end());
  angles.insert(angles.end(), inner.begin(), inner.end());
  angles.push_back(a1);
  std::vector<glm::vec2> fan{centre};
  for (float a : angles) fan.push_back(LeaveSquare(centre, a));
  return fan;
}

void AppendFan(std::vector<Vertex>& out, const Frame& frame, const std::vector<glm::vec2>& fan, const glm::vec4& color) {
  // Covers the empty fan of a zero fill. A fan of n points gives n - 2 triangles.
  if (fan.size() < 3) return;
  const Vertex c = frame.At(fan[0], color);
  for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
    out.insert(out.end(), {c, frame.At(fan[i], color), frame.At(fan[i + 1], color)});
  }
}

}  // namespace engine::ui

/*
 * Scales two fixed corner tables by the crosshair radius into an inner and an outer polygon and
 * tests finger positions against the pair of the current hand. The test has memory: the result of
 * one call decides which polygon the next call uses, so positions must come in the order the
 * finger moved.
 */
#include "game/shooting/AimPolygon.h"

#include <vector>

#include "engine/Core/Math.h"
#include "engine/Platform/GUI.h"

namespace {
// Corners in crosshair radii, right hand.
const std::vector<glm::vec2> INNER = {{1, 0}, {0, 2}, {-1.3f, 2.1f}, {-1.8f, 1.8f},
                                      {-2.1f, 1}, {-1.3f, 0}, {-0.4f, -0.5f}, {0, -0.6f}};
const std::vector<glm::vec2> OUTER = {{2, 0},     {1.5f, 1.5f},   {0, 2},       {-1.3f, 2.1f},
                                      {-1.8f, 1.8f}, {-2.1f, 1},  {-2, 0},      {-2.1f, -1},
                                      {-1.8f, -1.8f}, {-1.3f, -2.1f}, {0, -2},  {1.5f, -1.5f}};
// The factors apply on top of the radius: with r = 10 the inner corner {1, 0} lands at x = 16 and
// the outer corner {2, 0} at x = 52.
constexpr float INNER_SCALE = 1.6f;
constexpr float OUTER_SCALE = 2.6f;

std::vector<glm::vec2> Scaled(const std::vector<glm::vec2>& corners, float scale) {
  std::vector<glm::vec2> out(corners);
  for (auto& c : out) c *= scale;
  return out;
}

void DrawEdges(const KT::Util::Polygon2D& p, glm::vec2 offset) {
  const auto& v = p.Vects();
  for (std::size_t i = 0; i < v.size(); ++i)
    engine::GUI::DrawLine(v[i] + offset, v[(i + 1) % v.size()] + offset, engine::Color::Red());
}
}  // namespace

AimPolygon::AimPolygon(float r, Hand handLike) {
  const auto in = Scaled(INNER, INNER_SCALE * r);
  const auto out = Scaled(OUTER, OUTER_SCALE * r);
  righthandPolygonIn = std::make_unique<KT::Util::Polygon2D>(in);
  righthandPolygonOut = std::make_unique<KT::Util::Polygon2D>(out);
  lefthandPolygonIn = KT::Util::Inverse_Polygon2D::create(in);
  lefthandPolygonOut = KT::Util::Inverse_Polygon2D::create(out);
  OnHandLikeChanged(handLike);
}

// The two pointers only borrow from the four owned polygons. The status is kept, so a change of
// hand does not by itself end a touch.
void AimPolygon::OnHandLikeChanged(Hand handLike) {
  const bool right = handLike == Hand::RightHand;
  mPolygonIn = right ? righthandPolygonIn.get() : lefthandPolygonIn.get();
  mPolygonOut = right ? righthandPolygonOut.get() : lefthandPolygonOut.get();
}

// Enter_Small is reported for a single call: the next one already tests the outer polygon and
// gives Enter_Big or None. After None the finger has to reach the inner polygon again.
PolygonStatus AimPolygon::inPolygon(glm::vec2 pos) {
  if (status == PolygonStatus::None) {
    if (mPolygonIn->PointInPolygon(pos)) status = PolygonStatus::Enter_Small;
    return status;
  }
  status = mPolygonOut->PointInPolygon(pos) ? PolygonStatus::Enter_Big : PolygonStatus::None;
  return status;
}

void AimPolygon::drawPolygon(glm::vec3 v) const {
  DrawEdges(*mPolygonIn, glm::vec2(v.x, v.y));
  DrawEdges(*mPolygonOut, glm::vec2(v.x, v.y));
}

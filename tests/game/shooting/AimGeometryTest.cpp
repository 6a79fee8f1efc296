#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/shooting/AimPolygon.h"
#include "game/core/Bezier.h"
#include "game/shooting/Math3d.h"
#include "game/shooting/Polygon2D.h"

using KT::Util::Polygon2D;

TEST(Polygon2D, HalfOpenEvenOddTable) {
  // A unit square with vertical edges at x = 0 and x = 1 and horizontal ones at y = 0 and 1.
  const Polygon2D square({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  struct Case {
    glm::vec2 p;
    bool inside;
  } cases[] = {
      {{0.5f, 0.5f}, true},
      {{0.5f, 1.0f}, true},    // top level: y ≤ the higher end counts
      {{0.5f, 0.0f}, false},   // bottom level: above the lower end only
      {{1.0f, 0.5f}, true},    // on the right vertical edge: only the left edge lies strictly left
      {{0.0f, 0.5f}, false},   // on the left vertical edge: no edge strictly left of it
      {{1.5f, 0.5f}, false},
      {{-0.1f, 0.5f}, false},
      {{0.5f, 1.01f}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(square.PointInPolygon(c.p), c.inside) << c.p.x << "," << c.p.y;
  EXPECT_FALSE(Polygon2D({}).PointInPolygon({0, 0}));
}

TEST(Polygon2D, MirroredCopyLeavesTheCornersAlone) {
  const std::vector<glm::vec2> corners{{1, 0}, {0, 2}, {-1, 0}, {0, -1}};
  auto mirrored = KT::Util::Inverse_Polygon2D::create(corners);
  EXPECT_EQ(corners[0], glm::vec2(1, 0));
  EXPECT_EQ(mirrored->Vects()[0], glm::vec2(-1, 0));
  EXPECT_EQ(mirrored->Vects()[1], glm::vec2(0, 2));
}

TEST(AimPolygon, HysteresisSequenceAndTheMirroredHand) {
  AimPolygon right(0.1f, Hand::RightHand);
  // Outer ring only (inside the outer polygon, outside the inner one): never covered.
  const glm::vec2 ring{0.0f, -0.4f}, centre{-0.05f, 0.05f}, outside{0.0f, -0.6f};
  struct Step {
    glm::vec2 p;
    PolygonStatus expected;
  } steps[] = {{ring, PolygonStatus::None},       {ring, PolygonStatus::None},
               {centre, PolygonStatus::Enter_Small}, {ring, PolygonStatus::Enter_Big},
               {ring, PolygonStatus::Enter_Big},  {outside, PolygonStatus::None},
               {ring, PolygonStatus::None}};
  for (std::size_t i = 0; i < std::size(steps); ++i) EXPECT_EQ(right.inPolygon(steps[i].p), steps[i].expected) << i;

  // The right inner corner (1, 0) × 1.6 × 0.1: just inside counts; the left hand counts the mirror.
  AimPolygon left(0.1f, Hand::LeftHand);
  AimPolygon right2(0.1f, Hand::RightHand);
  EXPECT_EQ(right2.inPolygon({0.159f, 0.0001f}), PolygonStatus::Enter_Small);
  EXPECT_EQ(left.inPolygon({-0.159f, 0.0001f}), PolygonStatus::Enter_Small);
  right2.Reset();
  left.Reset();
  EXPECT_EQ(right2.inPolygon({-0.3f, 0.2f}), PolygonStatus::Enter_Small);
  EXPECT_EQ(left.inPolygon({-0.3f, 0.2f}), PolygonStatus::None);
  EXPECT_EQ(left.inPolygon({0.3f, 0.2f}), PolygonStatus::Enter_Small);
  left.Reset();
  left.OnHandLikeChanged(Hand::RightHand);
  EXPECT_EQ(left.inPolygon({-0.3f, 0.2f}), PolygonStatus::Enter_Small);
}

TEST(Geometry, BezierAndLinePlane) {
  const KT::Util::Bezier b({0, 0, 0}, {1, 2, 0}, {2, 0, 4});
  EXPECT_EQ(b.GetPointAtTime(0), glm::vec3(0, 0, 0));
  EXPECT_EQ(b.GetPointAtTime(1), glm::vec3(2, 0, 4));
  EXPECT_EQ(b.GetPointAtTime(0.5f), (glm::vec3(0, 0, 0) + 2.0f * glm::vec3(1, 2, 0) + glm::vec3(2, 0, 4)) / 4.0f);
  EXPECT_EQ(b.GetPointAtTime(-3), glm::vec3(0, 0, 0));
  EXPECT_EQ(b.GetPointAtTime(7), glm::vec3(2, 0, 4));

  glm::vec3 at{9.0f};
  ASSERT_TRUE(Math3d::LinePlaneIntersection(at, {1, 2, 0}, {0, 0, 1}, {0, 0, 1}, {0, 0, 10}));
  EXPECT_EQ(at, glm::vec3(1, 2, 10));
  ASSERT_TRUE(Math3d::LinePlaneIntersection(at, {0, 0, 20}, {0, 0, 1}, {0, 0, 1}, {0, 0, 10}));
  EXPECT_EQ(at, glm::vec3(0, 0, 10));  // behind the line point
  EXPECT_FALSE(Math3d::LinePlaneIntersection(at, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, 10}));
  EXPECT_EQ(at, glm::vec3(0.0f));
  EXPECT_EQ(Math3d::SetVectorLength({0, 3, 4}, 10), glm::vec3(0, 6, 8));
}

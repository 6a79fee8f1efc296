#include "engine/Physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

PhysicsShape Box(glm::vec3 half) {
  PhysicsShape s;
  s.kind = PhysicsShapeKind::Box;
  s.halfExtents = half;
  return s;
}
PhysicsShape Sphere(float r) {
  PhysicsShape s;
  s.kind = PhysicsShapeKind::Sphere;
  s.radius = r;
  return s;
}

PhysicsColliderId Static(PhysicsWorld& w, PhysicsShape shape, glm::vec3 at, int layer = 0, bool trigger = false) {
  PhysicsColliderDesc d;
  d.shape = shape;
  d.pose.position = at;
  d.layer = layer;
  d.isTrigger = trigger;
  return w.CreateCollider(d);
}

std::vector<PhysicsColliderId> Ids(const std::vector<PhysicsHit>& hits) {
  std::vector<PhysicsColliderId> ids;
  for (const auto& h : hits) ids.push_back(h.collider);
  return ids;
}

TEST(PhysicsWorld, RayHitsNearestFaceWithExactPointNormalAndDistance) {
  PhysicsWorld w;
  const auto box = Static(w, Box(glm::vec3(1.0f)), glm::vec3(0, 0, 10));
  const auto ball = Static(w, Sphere(0.5f), glm::vec3(0, 0, 20));
  PhysicsHit hit;
  ASSERT_TRUE(w.Raycast(glm::vec3(0), glm::vec3(0, 0, 2), 100.0f, ~0, true, &hit));
  EXPECT_EQ(hit.collider, box);
  EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
  EXPECT_NEAR(hit.point.z, 9.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-5f);

  const auto all = w.RaycastAll(glm::vec3(0), glm::vec3(0, 0, 1), 100.0f, ~0, true);
  EXPECT_EQ(Ids(all), (std::vector<PhysicsColliderId>{box, ball}));
  EXPECT_NEAR(all[1].distance, 19.5f, 1e-4f);
  // Max distance cuts the far one off; an unbounded ray still ends.
  EXPECT_EQ(w.RaycastAll(glm::vec3(0), glm::vec3(0, 0, 1), 15.0f, ~0, true).size(), 1u);
  EXPECT_EQ(w.RaycastAll(glm::vec3(0), glm::vec3(0, 0, 1), std::numeric_limits<float>::infinity(), ~0, true).size(),
            2u);
}

TEST(PhysicsWorld, RayStartingInsideAColliderDoesNotHitIt) {
  PhysicsWorld w;
  PhysicsShape capsule;
  capsule.kind = PhysicsShapeKind::Capsule;
  capsule.radius = 0.5f;
  capsule.height = 3.0f;
  capsule.direction = 2;
  struct Case {
    PhysicsShape shape;
  } cases[] = {{Box(glm::vec3(1.0f))}, {Sphere(1.0f)}, {capsule}};
  for (const auto& c : cases) {
    PhysicsWorld world;
    const auto inner = Static(world, c.shape, glm::vec3(0));
    const auto outer = Static(world, Box(glm::vec3(1.0f)), glm::vec3(0, 0, 5));
    const auto hits = world.RaycastAll(glm::vec3(0), glm::vec3(0, 0, 1), 100.0f, ~0, true);
    EXPECT_EQ(Ids(hits), (std::vector<PhysicsColliderId>{outer})) << static_cast<int>(c.shape.kind);
    // From outside, the same collider is hit.
    PhysicsHit hit;
    ASSERT_TRUE(world.Raycast(glm::vec3(0, 0, -10), glm::vec3(0, 0, 1), 100.0f, ~0, true, &hit));
    EXPECT_EQ(hit.collider, inner);
  }
}

TEST(PhysicsWorld, QueriesHonourLayerMaskTriggersAndDisabledColliders) {
  PhysicsWorld w;
  const auto onDefault = Static(w, Box(glm::vec3(1.0f)), glm::vec3(0, 0, 5), 0);
  const auto onEight = Static(w, Box(glm::vec3(1.0f)), glm::vec3(0, 0, 10), 8);
  const auto trigger = Static(w, Box(glm::vec3(1.0f)), glm::vec3(0, 0, 15), 0, true);
  const glm::vec3 o(0), d(0, 0, 1);
  EXPECT_EQ(Ids(w.RaycastAll(o, d, 100, ~0, true)), (std::vector<PhysicsColliderId>{onDefault, onEight, trigger}));
  EXPECT_EQ(Ids(w.RaycastAll(o, d, 100, ~0, false)), (std::vector<PhysicsColliderId>{onDefault, onEight}));
  EXPECT_EQ(Ids(w.RaycastAll(o, d, 100, 1 << 8, true)), (std::vector<PhysicsColliderId>{onEight}));
  EXPECT_EQ(Ids(w.SphereCastAll(o, 0.5f, d, 100, 1 << 8, true)), (std::vector<PhysicsColliderId>{onEight}));
  EXPECT_EQ(w.OverlapSphere(glm::vec3(0, 0, 15), 0.5f, ~0, false).size(), 0u);
  EXPECT_EQ(w.OverlapSphere(glm::vec3(0, 0, 15), 0.5f, ~0, true).size(), 1u);

  w.SetColliderEnabled(onDefault, false);
  EXPECT_EQ(Ids(w.RaycastAll(o, d, 100, ~0, false)), (std::vector<PhysicsColliderId>{onEight}));
  EXPECT_TRUE(w.OverlapSphere(glm::vec3(0, 0, 5), 0.5f, ~0, true).empty());
  w.SetColliderEnabled(onDefault, true);
  EXPECT_EQ(Ids(w.RaycastAll(o, d, 100, ~0, false)), (std::vector<PhysicsColliderId>{onDefault, onEight}));
}

TEST(PhysicsWorld, SweepReportsEveryColliderAndOverlapsAtStartAtDistanceZero) {
  PhysicsWorld w;
  const auto atStart = Static(w, Box(glm::vec3(1.0f)), glm::vec3(0, 0, 0));
  const auto near = Static(w, Box(glm::vec3(0.5f)), glm::vec3(0, 0, 5));
  const auto behind = Static(w, Box(glm::vec3(0.5f)), glm::vec3(0, 0, 8));  // shadowed by `near` for a ray
  const auto side = Static(w, Sphere(0.5f), glm::vec3(1.2f, 0, 10));        // grazed by the radius only
  const auto away = Static(w, Sphere(0.5f), glm::vec3(5.0f, 0, 10));
  (void)away;
  const glm::vec3 origin(0, 0, 0.5f), dir(0, 0, 1);
  const auto hits = w.SphereCastAll(origin, 1.0f, dir, 50.0f, ~0, true);
  ASSERT_EQ(Ids(hits), (std::vector<PhysicsColliderId>{atStart, near, behind, side}));
  EXPECT_EQ(hits[0].distance, 0.0f);
  EXPECT_EQ(hits[0].point, origin);
  EXPECT_NEAR(hits[1].distance, 3.0f, 2e-2f);  // sphere front at 4.5 meets the face at 4.5
  EXPECT_NEAR(hits[1].normal.z, -1.0f, 1e-2f);
  EXPECT_NEAR(hits[2].distance, 6.0f, 2e-2f);

  // A capsule cast along x: the segment lies along z across all three boxes.
  const auto capsule =
      w.CapsuleCastAll(glm::vec3(-5, 0, 4), glm::vec3(-5, 0, 9), 0.25f, glm::vec3(1, 0, 0), 20.0f, ~0, true);
  EXPECT_EQ(Ids(capsule), (std::vector<PhysicsColliderId>{near, behind}));
  ASSERT_EQ(capsule.size(), 2u);
  EXPECT_NEAR(capsule[0].distance, 4.25f, 2e-2f);
  // Starting inside: distance 0 at the first point.
  const auto inside =
      w.CapsuleCastAll(glm::vec3(0, 0, -0.5f), glm::vec3(0, 0, 0.5f), 0.25f, glm::vec3(0, 1, 0), 5.0f, ~0, true);
  ASSERT_FALSE(inside.empty());
  EXPECT_EQ(inside[0].collider, atStart);
  EXPECT_EQ(inside[0].distance, 0.0f);
  EXPECT_EQ(inside[0].point, glm::vec3(0, 0, -0.5f));
}

PhysicsBodyId DynamicBox(PhysicsWorld& w, glm::vec3 at, PhysicsColliderId* collider, void* owner = nullptr) {
  PhysicsPose pose;
  pose.position = at;
  const auto body = w.CreateBody(pose, PhysicsBodySettings{}, owner);
  PhysicsColliderDesc d;
  d.shape = Box(glm::vec3(0.5f));
  d.body = body;
  d.owner = owner;
  *collider = w.CreateCollider(d);
  return body;
}

TEST(PhysicsWorld, BoxFallsSettlesAndReportsEnterStayExitWithPreSolveVelocity) {
  PhysicsWorld w;
  const auto floor = Static(w, Box(glm::vec3(10, 0.5f, 10)), glm::vec3(0, -0.5f, 0));
  PhysicsColliderId boxCol;
  const auto body = DynamicBox(w, glm::vec3(0, 2.0f, 0), &boxCol);
  std::vector<PhysicsContactPhase> phases;
  glm::vec3 enterVelocity(0);
  for (int i = 0; i < 200; ++i) {
    w.Step(0.02f);
    for (const auto& c : w.Contacts()) {
      ASSERT_EQ(c.a, floor);
      ASSERT_EQ(c.b, boxCol);
      if (phases.empty() || phases.back() != c.phase) phases.push_back(c.phase);
      if (c.phase == PhysicsContactPhase::Enter) {
        enterVelocity = c.relativeVelocity;
        ASSERT_FALSE(c.points.empty());
        EXPECT_NEAR(c.points[0].point.y, 0.0f, 0.05f);
        EXPECT_LT(c.points[0].normal.y, -0.9f);  // from b (the box) towards a (the floor)
      }
    }
  }
  EXPECT_NEAR(w.GetBodyPose(body).position.y, 0.5f, 0.02f);
  // Falling 1.5 m gives about 5.4 m/s; the box (b) moves down relative to the floor (a).
  EXPECT_LT(enterVelocity.y, -4.5f);
  EXPECT_TRUE(w.IsSleeping(body));
  ASSERT_GE(phases.size(), 2u);
  EXPECT_EQ(phases[0], PhysicsContactPhase::Enter);
  EXPECT_EQ(phases[1], PhysicsContactPhase::Stay);

  w.SetBodyPose(body, PhysicsPose{glm::vec3(0, 5, 0), glm::quat(1, 0, 0, 0)});
  w.Step(0.02f);
  ASSERT_EQ(w.Contacts().size(), 1u);
  EXPECT_EQ(w.Contacts()[0].phase, PhysicsContactPhase::Exit);
  w.Step(0.02f);
  EXPECT_TRUE(w.Contacts().empty());
}

}  // namespace
}  // namespace engine

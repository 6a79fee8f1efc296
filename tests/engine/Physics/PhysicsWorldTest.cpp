/*
 * Exercises PhysicsWorld directly through ids, without game objects, so contacts and queries can
 * be checked as raw records. Small helpers fill in the shape, collider and body descriptions and
 * hand back the ids. Each test makes its own worlds, which keeps ids, settings and contacts from
 * passing between tests. The simulation moves when Step is called, mostly by 0.02 s at a time, and
 * Contacts must be read after each step because it describes that step alone. Within a contact, a
 * is the collider created first, and several tests rely on this.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <tuple>

#include "engine/Physics/PhysicsWorld.h"

namespace engine {
namespace {

// Takes half extents, so Box(1) is a cube with edges of 2 whose faces lie 1 from its centre.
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

// No body is set, so the collider stands still and its pose is its place in the world. For a
// collider with a body, the pose is relative to that body instead.
PhysicsColliderId Static(PhysicsWorld& w, PhysicsShape shape, glm::vec3 at, int layer = 0,
                         bool trigger = false) {
  PhysicsColliderDesc d;
  d.shape = shape;
  d.pose.position = at;
  d.layer = layer;
  d.isTrigger = trigger;
  return w.CreateCollider(d);
}

// Keeps the order of the hits, so comparing the result checks which colliders were hit and in what
// order at once.
std::vector<PhysicsColliderId> Ids(const std::vector<PhysicsHit>& hits) {
  std::vector<PhysicsColliderId> ids;
  for (const auto& h : hits) ids.push_back(h.collider);
  return ids;
}

// A box and a ball stand one behind the other on the z axis. The single ray must stop at the box,
// and the collecting ray must report both, nearest first.
TEST(PhysicsWorld, RayHitsNearestFaceWithExactPointNormalAndDistance) {
  PhysicsWorld w;
  const auto box = Static(w, Box(glm::vec3(1.0f)), glm::vec3(0, 0, 10));
  const auto ball = Static(w, Sphere(0.5f), glm::vec3(0, 0, 20));
  PhysicsHit hit;
  // The direction has length 2 on purpose. The distance still has to come out in world units, 10 -
  // 1 = 9, and not as 4.5 lengths of the direction. The mask ~0 admits every layer.
  ASSERT_TRUE(w.Raycast(glm::vec3(0), glm::vec3(0, 0, 2), 100.0f, ~0, true, &hit));
  EXPECT_EQ(hit.collider, box);
  EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
  EXPECT_NEAR(hit.point.z, 9.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-5f);

  const auto all = w.RaycastAll(glm::vec3(0), glm::vec3(0, 0, 1), 100.0f, ~0, true);
  EXPECT_EQ(Ids(all), (std::vector<PhysicsColliderId>{box, ball}));
  // The ball's near side is at 20 - 0.5 = 19.5, so the limit of 15 below leaves it out and keeps
  // the box at 9.
  EXPECT_NEAR(all[1].distance, 19.5f, 1e-4f);
  // Max distance cuts the far one off; an unbounded ray still ends.
  EXPECT_EQ(w.RaycastAll(glm::vec3(0), glm::vec3(0, 0, 1), 15.0f, ~0, true).size(), 1u);
  EXPECT_EQ(
      w.RaycastAll(glm::vec3(0), glm::vec3(0, 0, 1), std::numeric_limits<float>::infinity(), ~0, true).size(),
      2u);
}

// Each shape is put around the origin in turn, with a second box further along the ray to show
// that the ray goes on after leaving the first.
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
    // A fresh world for each shape, so that colliders of earlier rows cannot add hits.
    PhysicsWorld world;
    const auto inner = Static(world, c.shape, glm::vec3(0));
    const auto outer = Static(world, Box(glm::vec3(1.0f)), glm::vec3(0, 0, 5));
    const auto hits = world.RaycastAll(glm::vec3(0), glm::vec3(0, 0, 1), 100.0f, ~0, true);
    EXPECT_EQ(Ids(hits), (std::vector<PhysicsColliderId>{outer})) << static_cast<int>(c.shape.kind);
    // From outside, the same collider is hit.
    PhysicsHit hit;
    // The same collider and the same direction, but starting 10 m in front: this shows that the
    // miss came from the start point and not from the shape.
    ASSERT_TRUE(world.Raycast(glm::vec3(0, 0, -10), glm::vec3(0, 0, 1), 100.0f, ~0, true, &hit));
    EXPECT_EQ(hit.collider, inner);
  }
}

// Three boxes in a line differ in layer and trigger flag, so each filter removes a known one from
// the list. The last two arguments of a query are the layer mask and whether triggers count.
TEST(PhysicsWorld, QueriesHonourLayerMaskTriggersAndDisabledColliders) {
  PhysicsWorld w;
  const auto onDefault = Static(w, Box(glm::vec3(1.0f)), glm::vec3(0, 0, 5), 0);
  const auto onEight = Static(w, Box(glm::vec3(1.0f)), glm::vec3(0, 0, 10), 8);
  const auto trigger = Static(w, Box(glm::vec3(1.0f)), glm::vec3(0, 0, 15), 0, true);
  const glm::vec3 o(0), d(0, 0, 1);
  EXPECT_EQ(Ids(w.RaycastAll(o, d, 100, ~0, true)),
            (std::vector<PhysicsColliderId>{onDefault, onEight, trigger}));
  EXPECT_EQ(Ids(w.RaycastAll(o, d, 100, ~0, false)), (std::vector<PhysicsColliderId>{onDefault, onEight}));
  // The mask is a set of bits and not a layer number: layer 8 is chosen by 1 << 8.
  EXPECT_EQ(Ids(w.RaycastAll(o, d, 100, 1 << 8, true)), (std::vector<PhysicsColliderId>{onEight}));
  EXPECT_EQ(Ids(w.SphereCastAll(o, 0.5f, d, 100, 1 << 8, true)), (std::vector<PhysicsColliderId>{onEight}));
  EXPECT_EQ(w.OverlapSphere(glm::vec3(0, 0, 15), 0.5f, ~0, false).size(), 0u);
  EXPECT_EQ(w.OverlapSphere(glm::vec3(0, 0, 15), 0.5f, ~0, true).size(), 1u);

  // Switching a collider off hides it from rays and overlaps but keeps its id and pose, so
  // switching it on again brings back the earlier result.
  w.SetColliderEnabled(onDefault, false);
  EXPECT_EQ(Ids(w.RaycastAll(o, d, 100, ~0, false)), (std::vector<PhysicsColliderId>{onEight}));
  EXPECT_TRUE(w.OverlapSphere(glm::vec3(0, 0, 5), 0.5f, ~0, true).empty());
  w.SetColliderEnabled(onDefault, true);
  EXPECT_EQ(Ids(w.RaycastAll(o, d, 100, ~0, false)), (std::vector<PhysicsColliderId>{onDefault, onEight}));
}

// The places are chosen so that a swept sphere meets colliders in different ways: overlapping at
// the start, head on, hidden behind another, grazed at the side and missed altogether.
TEST(PhysicsWorld, SweepReportsEveryColliderAndOverlapsAtStartAtDistanceZero) {
  PhysicsWorld w;
  const auto atStart = Static(w, Box(glm::vec3(1.0f)), glm::vec3(0, 0, 0));
  const auto near = Static(w, Box(glm::vec3(0.5f)), glm::vec3(0, 0, 5));
  const auto behind = Static(w, Box(glm::vec3(0.5f)), glm::vec3(0, 0, 8));  // shadowed by `near` for a ray
  const auto side = Static(w, Sphere(0.5f), glm::vec3(1.2f, 0, 10));        // grazed by the radius only
  const auto away = Static(w, Sphere(0.5f), glm::vec3(5.0f, 0, 10));
  (void)away;
  // The start lies inside the first box, which reaches to z = 1. That collider comes first with
  // distance 0, and the origin itself stands in for a contact point.
  const glm::vec3 origin(0, 0, 0.5f), dir(0, 0, 1);
  const auto hits = w.SphereCastAll(origin, 1.0f, dir, 50.0f, ~0, true);
  ASSERT_EQ(Ids(hits), (std::vector<PhysicsColliderId>{atStart, near, behind, side}));
  EXPECT_EQ(hits[0].distance, 0.0f);
  EXPECT_EQ(hits[0].point, origin);
  // The face is at 5 - 0.5 = 4.5 and the sphere's front starts at 0.5 + 1 = 1.5, so it travels 3.
  // For the box behind it is 7.5 - 1.5 = 6, since the sweep does not end at the first hit.
  EXPECT_NEAR(hits[1].distance, 3.0f, 2e-2f);  // sphere front at 4.5 meets the face at 4.5
  EXPECT_NEAR(hits[1].normal.z, -1.0f, 1e-2f);
  EXPECT_NEAR(hits[1].point.z, 4.5f, 2e-2f);  // on the face it struck
  // The spheres touch when their centres are 1 + 0.5 = 1.5 apart. With 1.2 of that sideways, 0.9
  // remains along z, so the moving centre is at 10 - 0.9 = 9.1. The point lies two thirds of the
  // way to the other centre: x = 0.8 and z = 9.1 + 0.6 = 9.7.
  EXPECT_NEAR(hits[3].point.x, 0.8f, 2e-2f);  // the grazed sphere is touched at its side
  EXPECT_NEAR(hits[3].point.z, 9.7f, 2e-2f);
  EXPECT_NEAR(hits[3].distance, 9.1f - 0.5f, 2e-2f);
  EXPECT_NEAR(hits[2].distance, 6.0f, 2e-2f);

  // A capsule cast along x: the segment lies along z across all three boxes.
  const auto capsule =
      w.CapsuleCastAll(glm::vec3(-5, 0, 4), glm::vec3(-5, 0, 9), 0.25f, glm::vec3(1, 0, 0), 20.0f, ~0, true);
  // With its rounded ends the capsule covers z from 3.75 to 9.25. The first box ends at 1 and the
  // side sphere begins at 9.5, so both stay out. The two boxes it meets are equally far away and
  // come in order of creation.
  EXPECT_EQ(Ids(capsule), (std::vector<PhysicsColliderId>{near, behind}));
  ASSERT_EQ(capsule.size(), 2u);
  // The capsule's surface starts at x = -5 + 0.25 = -4.75 and the face is at -0.5.
  EXPECT_NEAR(capsule[0].distance, 4.25f, 2e-2f);
  // Starting inside: distance 0 at the first point.
  const auto inside = w.CapsuleCastAll(glm::vec3(0, 0, -0.5f), glm::vec3(0, 0, 0.5f), 0.25f,
                                       glm::vec3(0, 1, 0), 5.0f, ~0, true);
  // Checked first, because the lines below read the first element.
  ASSERT_FALSE(inside.empty());
  EXPECT_EQ(inside[0].collider, atStart);
  EXPECT_EQ(inside[0].distance, 0.0f);
  EXPECT_EQ(inside[0].point, glm::vec3(0, 0, -0.5f));
}

// Makes a cube with edges of 1 on a body with default settings. The collider's id goes out through
// the pointer, which must not be null, and the body's id is the return value. The owner is stored
// with both body and collider.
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

// Follows a single pair of colliders from the first touch to the parting. The box's underside
// starts 1.5 m above the floor's top.
TEST(PhysicsWorld, BoxFallsSettlesAndReportsEnterStayExitWithPreSolveVelocity) {
  PhysicsWorld w;
  const auto floor = Static(w, Box(glm::vec3(10, 0.5f, 10)), glm::vec3(0, -0.5f, 0));
  PhysicsColliderId boxCol;
  const auto body = DynamicBox(w, glm::vec3(0, 2.0f, 0), &boxCol);
  std::vector<PhysicsContactPhase> phases;
  glm::vec3 enterVelocity(0);
  // The 200 steps are 4 s: about 0.55 s of falling, and the rest for the box to come to rest and
  // fall asleep, which is checked after the loop.
  for (int i = 0; i < 200; ++i) {
    w.Step(0.02f);
    for (const auto& c : w.Contacts()) {
      ASSERT_EQ(c.a, floor);
      ASSERT_EQ(c.b, boxCol);
      // Stores a phase just when it differs from the one before, so a long run of Stay takes one
      // entry.
      if (phases.empty() || phases.back() != c.phase) phases.push_back(c.phase);
      if (c.phase == PhysicsContactPhase::Enter) {
        enterVelocity = c.relativeVelocity;
        ASSERT_FALSE(c.points.empty());
        EXPECT_NEAR(c.points[0].point.y, 0.0f, 0.05f);
        EXPECT_LT(c.points[0].normal.y, -0.9f);  // from b (the box) towards a (the floor)
      }
    }
  }
  // The floor's top is at 0, so the cube rests with its centre half an edge above it.
  EXPECT_NEAR(w.GetBodyPose(body).position.y, 0.5f, 0.02f);
  // Falling 1.5 m gives about 5.4 m/s; the box (b) moves down relative to the floor (a).
  EXPECT_LT(enterVelocity.y, -4.5f);
  EXPECT_TRUE(w.IsSleeping(body));
  ASSERT_GE(phases.size(), 2u);
  EXPECT_EQ(phases[0], PhysicsContactPhase::Enter);
  EXPECT_EQ(phases[1], PhysicsContactPhase::Stay);

  // Refiltering a resting pair (a layer change that still collides) keeps it touching.
  w.SetColliderLayer(floor, 3);
  // Several steps are watched, because an Exit caused by the layer change could come out at any of
  // them.
  for (int i = 0; i < 5; ++i) {
    w.Step(0.02f);
    for (const auto& c : w.Contacts()) EXPECT_NE(c.phase, PhysicsContactPhase::Exit);
  }
  // The pose is set from outside and the quaternion 1, 0, 0, 0 means no rotation. The next step
  // finds the pair apart and reports one Exit; the step after that has nothing to report, so an
  // ended pair is dropped and not repeated.
  w.SetBodyPose(body, PhysicsPose{glm::vec3(0, 5, 0), glm::quat(1, 0, 0, 0)});
  w.Step(0.02f);
  ASSERT_EQ(w.Contacts().size(), 1u);
  EXPECT_EQ(w.Contacts()[0].phase, PhysicsContactPhase::Exit);
  w.Step(0.02f);
  EXPECT_TRUE(w.Contacts().empty());
}

// A small ball without angular drag and, unless asked for, without gravity, so that its velocity
// shows what the test itself applied. The collider's id is not returned, since callers work with
// the body alone.
PhysicsBodyId FreeBody(PhysicsWorld& w, glm::vec3 at, float mass = 1.0f, bool gravity = false) {
  PhysicsBodySettings s;
  s.mass = mass;
  s.useGravity = gravity;
  s.angularDrag = 0.0f;
  PhysicsPose pose;
  pose.position = at;
  const auto body = w.CreateBody(pose, s, nullptr);
  PhysicsColliderDesc d;
  d.shape = Sphere(0.25f);
  d.body = body;
  w.CreateCollider(d);
  return body;
}

// The same push of 4 is given to a body of mass 2 in each mode. Force and Acceleration wait for
// the step and are multiplied by its 0.02 s: 4 / 2 * 0.02 = 0.04 and 4 * 0.02 = 0.08. Impulse and
// VelocityChange act at the call: 4 / 2 = 2 and 4. Mass counts for Force and Impulse but not for
// the other two.
TEST(PhysicsWorld, ForceModesChangeVelocityByTheirRules) {
  struct Case {
    ForceMode mode;
    float atOnce;     // velocity right after the call
    float afterStep;  // after one 0.02 s step
  } cases[] = {
      {ForceMode::Force, 0.0f, 4.0f / 2.0f * 0.02f},
      {ForceMode::Acceleration, 0.0f, 4.0f * 0.02f},
      {ForceMode::Impulse, 2.0f, 2.0f},
      {ForceMode::VelocityChange, 4.0f, 4.0f},
  };
  for (const auto& c : cases) {
    PhysicsWorld w;
    const auto body = FreeBody(w, glm::vec3(0), 2.0f);
    w.AddForce(body, glm::vec3(4, 0, 0), c.mode);
    EXPECT_NEAR(w.GetVelocity(body).x, c.atOnce, 1e-5f) << static_cast<int>(c.mode);
    w.Step(0.02f);
    EXPECT_NEAR(w.GetVelocity(body).x, c.afterStep, 1e-5f) << static_cast<int>(c.mode);
  }
}

// No step runs here: with VelocityChange the result can be read straight after the call, before
// the bodies move.
TEST(PhysicsWorld, ExplosionForceFallsOffWithDistanceAndLifts) {
  PhysicsWorld w;
  const glm::vec3 centre(0);
  const auto b1 = FreeBody(w, glm::vec3(1, 0, 0));
  const auto b2 = FreeBody(w, glm::vec3(2, 0, 0));
  const auto b3 = FreeBody(w, glm::vec3(3, 0, 0));
  const auto outside = FreeBody(w, glm::vec3(0, 0, 5));
  for (auto b : {b1, b2, b3, outside})
    w.AddExplosionForce(b, 10.0f, centre, 4.0f, 0.0f, ForceMode::VelocityChange);
  // The push shrinks in a straight line to zero at the radius: 10 * (1 - 1 / 4) = 7.5, then 5 and
  // 2.5. The three bodies stand behind one another, so the values also show that a nearer body
  // gives no cover. The fourth is 5 away, beyond the radius of 4.
  EXPECT_NEAR(w.GetVelocity(b1).x, 7.5f, 1e-4f);
  EXPECT_NEAR(w.GetVelocity(b2).x, 5.0f, 1e-4f);
  EXPECT_NEAR(w.GetVelocity(b3).x, 2.5f, 1e-4f);
  EXPECT_EQ(w.GetVelocity(outside), glm::vec3(0));

  // Radius 0 pushes with full force anywhere; the upwards modifier tilts the push up.
  const auto far = FreeBody(w, glm::vec3(100, 0, 0));
  // At 100 m the push still has its full 3, so a radius of 0 means no falloff rather than no
  // reach.
  w.AddExplosionForce(far, 3.0f, centre, 0.0f, 0.0f, ForceMode::VelocityChange);
  EXPECT_NEAR(glm::length(w.GetVelocity(far)), 3.0f, 1e-4f);
  const auto lifted = FreeBody(w, glm::vec3(0, 0, -2));
  // The modifier of 2 moves the centre of the blast down by 2 for the direction of the push. The
  // checks look at that direction and not at the strength.
  w.AddExplosionForce(lifted, 10.0f, centre, 4.0f, 2.0f, ForceMode::VelocityChange);
  const glm::vec3 v = w.GetVelocity(lifted);
  EXPECT_NEAR(v.y, -v.z, 1e-4f);  // from (0, -2, 0) towards (0, 0, -2): 45 degrees up
  EXPECT_GT(v.y, 0.0f);
}

// A mover is carried along x by setting its pose before each step, and the crate in its way has to
// be shoved along by contact.
TEST(PhysicsWorld, KinematicBodyFollowsItsPoseAndPushesDynamicOnes) {
  PhysicsWorld w;
  Static(w, Box(glm::vec3(20, 0.5f, 20)), glm::vec3(0, -0.5f, 0));
  PhysicsColliderId crateCol;
  const auto crate = DynamicBox(w, glm::vec3(0, 0.5f, 0), &crateCol);
  PhysicsBodySettings ks;
  ks.isKinematic = true;
  const auto mover = w.CreateBody(PhysicsPose{glm::vec3(-3, 0.5f, 0), glm::quat(1, 0, 0, 0)}, ks, nullptr);
  PhysicsColliderDesc d;
  d.shape = Box(glm::vec3(0.5f));
  d.body = mover;
  const auto moverCol = w.CreateCollider(d);
  // Lets the crate come to rest first, so that its later motion along x comes from the mover.
  for (int i = 0; i < 30; ++i) w.Step(0.02f);  // settle
  bool touched = false;
  for (int i = 0; i < 100; ++i) {
    // Worked out from the step number and not added up, so the last pose is exactly -3 + 0.04 *
    // 100 and can be compared without a tolerance. A step of 0.04 in 0.02 s is 2 m/s.
    w.SetBodyPose(mover, PhysicsPose{glm::vec3(-3 + 0.04f * (i + 1), 0.5f, 0), glm::quat(1, 0, 0, 0)});
    w.Step(0.02f);
    for (const auto& c : w.Contacts())
      if (c.phase == PhysicsContactPhase::Enter && c.a == crateCol && c.b == moverCol) touched = true;
  }
  EXPECT_EQ(w.GetBodyPose(mover).position.x, -3 + 0.04f * 100);  // kinematic: exactly where it was put
  EXPECT_TRUE(touched);
  // The mover ends at x = 1 with its front at 1.5, so a crate pushed ahead of it has its centre
  // near 2. A crate left in place would still be at 0.
  EXPECT_GT(w.GetBodyPose(crate).position.x, 0.5f);  // pushed ahead of the mover
}

// A body falls through a trigger zone. The second trigger stands 10 m to the side and must not
// turn up in any contact, which the check on each pair would notice.
TEST(PhysicsWorld, TriggersReportEnterStayExitAndLetBodiesThrough) {
  PhysicsWorld w;
  const auto zone = Static(w, Box(glm::vec3(2, 0.5f, 2)), glm::vec3(0, 0, 0), 0, true);
  const auto wall = Static(w, Box(glm::vec3(2, 0.5f, 2)), glm::vec3(10, 0, 0), 0, true);
  (void)wall;
  PhysicsColliderId ballCol;
  const auto ball = DynamicBox(w, glm::vec3(0, 3, 0), &ballCol);
  std::vector<PhysicsContactPhase> phases;
  for (int i = 0; i < 60; ++i) {
    w.Step(0.02f);
    for (const auto& c : w.Contacts()) {
      EXPECT_TRUE(c.trigger);
      EXPECT_EQ(c.a, zone);
      EXPECT_EQ(c.b, ballCol);
      // A trigger contact tells that two colliders overlap but carries no contact points, so code
      // that handles contacts must not read the first point without looking.
      EXPECT_TRUE(c.points.empty());
      if (phases.empty() || phases.back() != c.phase) phases.push_back(c.phase);
    }
  }
  EXPECT_LT(w.GetBodyPose(ball).position.y, -1.0f);  // fell through
  // The whole sequence is compared, so leaving and entering again would fail. The cube touches the
  // zone at y = 1 and leaves it at -1, well within the 1.2 s.
  EXPECT_EQ(phases, (std::vector<PhysicsContactPhase>{PhysicsContactPhase::Enter, PhysicsContactPhase::Stay,
                                                      PhysicsContactPhase::Exit}));
}

// Two equal cubes fall on the same floor and differ in their layer, so the layer table alone
// decides which one lands.
TEST(PhysicsWorld, LayerMatrixLetsDisallowedLayersPassThrough) {
  PhysicsWorld w;
  w.SetLayerCollision(8, 9, false);
  Static(w, Box(glm::vec3(5, 0.5f, 5)), glm::vec3(0, -0.5f, 0), 8);
  PhysicsColliderId a, b;
  const auto falls = DynamicBox(w, glm::vec3(-2, 1, 0), &a);
  const auto stays = DynamicBox(w, glm::vec3(2, 1, 0), &b);
  // Changed after the collider was made but before the first step, so the pair is already filtered
  // when the two come near each other.
  w.SetColliderLayer(a, 9);
  for (int i = 0; i < 60; ++i) w.Step(0.02f);
  EXPECT_LT(w.GetBodyPose(falls).position.y, -1.0f);
  EXPECT_NEAR(w.GetBodyPose(stays).position.y, 0.5f, 0.02f);
  // The pair was set as 8 and 9 and is asked for as 9 and 8: the table is symmetric. Layer 8 still
  // collides with itself, so the change stays limited to that pair.
  EXPECT_FALSE(w.GetLayerCollision(9, 8));
  EXPECT_TRUE(w.GetLayerCollision(8, 8));
}

// Runs a leaning stack twice, with a blast in the middle, and compares each pose and each contact.
// Many bodies touching at once make it sensitive to any order that differs between runs.
TEST(PhysicsWorld, SameInputsGiveTheSameRunStepForStep) {
  auto run = [](std::vector<glm::vec3>& poses,
                std::vector<std::tuple<int, PhysicsColliderId, PhysicsColliderId>>& ev) {
    // The world is made inside the function, so the second run starts with no sleep state, cached
    // contacts or ids from the first.
    PhysicsWorld w;
    Static(w, Box(glm::vec3(10, 0.5f, 10)), glm::vec3(0, -0.5f, 0));
    std::vector<PhysicsBodyId> bodies;
    for (int i = 0; i < 6; ++i) {
      PhysicsColliderId c;
      // Cubes with edges of 1 are spaced 1.01 apart, leaving gaps of 0.01, and each is shifted a
      // little sideways, so the stack lands and leans instead of standing perfectly straight.
      bodies.push_back(DynamicBox(w, glm::vec3(0.1f * i, 0.5f + 1.01f * i, 0.05f * i), &c));
    }
    for (int step = 0; step < 120; ++step) {
      if (step == 60) {
        for (auto b : bodies)
          w.AddExplosionForce(b, 20.0f, glm::vec3(0.3f, 0, 0.2f), 10.0f, 1.0f, ForceMode::Impulse);
      }
      w.Step(0.02f);
      // Contacts are copied out after each step, since the next step replaces them. The ids are
      // stored too, so both worlds have to hand them out in the same way.
      for (const auto& c : w.Contacts()) ev.emplace_back(static_cast<int>(c.phase), c.a, c.b);
      for (auto b : bodies) poses.push_back(w.GetBodyPose(b).position);
    }
  };
  std::vector<glm::vec3> p1, p2;
  std::vector<std::tuple<int, PhysicsColliderId, PhysicsColliderId>> e1, e2;
  run(p1, e1);
  run(p2, e2);
  // Exact equality of floats is intended. A tolerance would hide small differences that grow from
  // step to step.
  EXPECT_EQ(p1, p2);
  EXPECT_EQ(e1, e2);
  // Events of one step come ordered by pair.
  EXPECT_FALSE(e1.empty());
}

// A trigger is attached to a moving body at an offset, to show that it travels along; after that
// the body is put to sleep and woken by hand.
TEST(PhysicsWorld, SleepWakeAndTriggersRidingOnABody) {
  PhysicsWorld w;
  const auto body = FreeBody(w, glm::vec3(0, 0, 0));
  PhysicsColliderDesc d;
  d.shape = Sphere(1.0f);
  d.body = body;
  d.isTrigger = true;
  d.pose.position = glm::vec3(0, 0, 2);
  const auto rider = w.CreateCollider(d);
  w.SetVelocity(body, glm::vec3(1, 0, 0));
  // One long step at 1 m/s moves the body by 0.5, and the trigger keeps its offset of 2 along z.
  w.Step(0.5f);
  const auto pose = w.GetColliderWorldPose(rider);
  EXPECT_NEAR(pose.position.x, 0.5f, 1e-4f);
  EXPECT_NEAR(pose.position.z, 2.0f, 1e-4f);
  // The body's own ball is 2 m away with a radius of 0.25, so the overlap can find just the
  // trigger, and it finds it at its new place.
  EXPECT_EQ(w.OverlapSphere(glm::vec3(0.5f, 0, 2), 0.1f, ~0, true), std::vector<PhysicsColliderId>{rider});
  w.Sleep(body);
  EXPECT_TRUE(w.IsSleeping(body));
  // The body was moving at 1 m/s when it was put to sleep. An unchanged position after this step
  // shows that sleep stopped it.
  w.Step(0.02f);
  EXPECT_NEAR(w.GetBodyPose(body).position.x, 0.5f, 1e-4f);
  w.WakeUp(body);
  EXPECT_FALSE(w.IsSleeping(body));
}

// Passes a NaN to each kind of setter and query used here. A single one that got in would spread
// through every later calculation, so such a call has to leave the old state as it was.
TEST(PhysicsWorld, ValuesThatAreNotNumbersChangeNothing) {
  PhysicsWorld w;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const auto wall = Static(w, Box(glm::vec3(1.0f)), glm::vec3(0, 0, 5));
  const auto body = FreeBody(w, glm::vec3(0, 0, 0));
  w.AddForce(body, glm::vec3(nan, 0, 0), ForceMode::VelocityChange);
  w.AddExplosionForce(body, nan, glm::vec3(0), 5.0f, 0.0f, ForceMode::Impulse);
  w.SetVelocity(body, glm::vec3(0, nan, 0));
  // The rotation is valid, but the pose is refused as a whole. The same holds for the wall below,
  // where just one coordinate is NaN.
  w.SetBodyPose(body, PhysicsPose{glm::vec3(nan), glm::quat(1, 0, 0, 0)});
  w.SetColliderPose(wall, PhysicsPose{glm::vec3(0, nan, 0), glm::quat(1, 0, 0, 0)});
  // A value that was merely stored by the calls above would come out in this step. The checks
  // after it also fail on NaN, as NaN equals nothing, not even itself.
  w.Step(0.02f);
  EXPECT_EQ(w.GetBodyPose(body).position, glm::vec3(0));
  EXPECT_EQ(w.GetVelocity(body), glm::vec3(0));
  EXPECT_TRUE(w.RaycastAll(glm::vec3(nan), glm::vec3(0, 0, 1), 10.0f, ~0, true).empty());
  EXPECT_TRUE(w.SphereCastAll(glm::vec3(0), 0.1f, glm::vec3(nan), 10.0f, ~0, true).empty());
  PhysicsHit hit;
  // An ordinary ray shows that the world still works and the wall has not moved: its face is at 5
  // - 1 = 4 and the ray starts at 1.
  ASSERT_TRUE(w.Raycast(glm::vec3(0, 0, 1), glm::vec3(0, 0, 1), 10.0f, ~0, true, &hit));
  EXPECT_EQ(hit.collider, wall);
  EXPECT_NEAR(hit.distance, 3.0f, 1e-4f);
}

}  // namespace
}  // namespace engine

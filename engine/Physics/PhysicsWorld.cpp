/*
 * Wraps a Bullet dynamics world behind numeric ids for bodies, colliders and joints. Solid
 * colliders of a body become children of its one compound shape, while static colliders and
 * triggers get a collision object of their own; Attach and Detach move a collider between these
 * states. Step applies drag, runs Bullet once, gathers contacts just before the solver, and
 * compares them with the pairs touching earlier to build Enter, Stay and Exit events. Queries take
 * candidates from the broadphase and then test the exact shapes. Bullet caches pair decisions, so
 * changes to layers, membership or settings must go through Refilter.
 */
#include "engine/Physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btContinuousConvexCollision.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkConvexCast.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>
#include <utility>

namespace engine {

namespace {

// Contact points farther apart than this do not count as touching.
constexpr float kContactOffset = 0.01f;
constexpr float kFriction = 0.6f;
// Smallest radius or half size handed to Bullet, so zero or negative sizes still give a shape with
// some volume.
constexpr float kMinExtent = 1e-4f;

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const glm::quat& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
// A zero quaternion is refused as well, because ToBt normalizes the rotation and would divide by
// zero.
bool Finite(const PhysicsPose& p) {
  return Finite(p.position) && Finite(p.rotation) && glm::dot(p.rotation, p.rotation) > 0.0f;
}

btVector3 ToBt(glm::vec3 v) { return btVector3(v.x, v.y, v.z); }
glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
btQuaternion ToBt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }
// Bullet expects unit rotations, so the quaternion is normalized on the way in.
btTransform ToBt(const PhysicsPose& p) {
  return btTransform(ToBt(glm::normalize(p.rotation)), ToBt(p.position));
}
PhysicsPose ToPose(const btTransform& t) { return PhysicsPose{ToGlm(t.getOrigin()), ToGlm(t.getRotation())}; }

// Builds the Bullet shape around its own origin. The shape's centre offset is not applied here;
// ChildTransform adds it when the shape goes into a compound.
std::unique_ptr<btConvexShape> MakeShape(const PhysicsShape& in) {
  // Sizes that are not numbers shrink to nothing rather than poison the world.
  PhysicsShape s = in;
  if (!std::isfinite(s.radius)) s.radius = 0.0f;
  if (!std::isfinite(s.height)) s.height = 0.0f;
  if (!Finite(s.halfExtents)) s.halfExtents = glm::vec3(0.0f);
  std::erase_if(s.points, [](glm::vec3 p) { return !Finite(p); });
  const float r = std::max(s.radius, kMinExtent);
  switch (s.kind) {
    case PhysicsShapeKind::Sphere:
      return std::make_unique<btSphereShape>(r);
    case PhysicsShapeKind::Capsule: {
      // Height includes the round caps, while Bullet wants the distance between the cap centres.
      // Height 2 with radius 0.5 gives a core of 1; height 0.5 with the same radius gives 0, which
      // is a plain sphere.
      const float core = std::max(0.0f, s.height - 2.0f * r);
      if (s.direction == 0) return std::make_unique<btCapsuleShapeX>(r, core);
      if (s.direction == 2) return std::make_unique<btCapsuleShapeZ>(r, core);
      return std::make_unique<btCapsuleShape>(r, core);
    }
    case PhysicsShapeKind::Cylinder: {
      // Bullet's cylinder takes half extents, so the height is halved and placed on the axis the
      // shape runs along.
      const float h = std::max(s.height * 0.5f, kMinExtent);
      std::unique_ptr<btConvexInternalShape> c;
      if (s.direction == 0)
        c = std::make_unique<btCylinderShapeX>(btVector3(h, r, r));
      else if (s.direction == 2)
        c = std::make_unique<btCylinderShapeZ>(btVector3(r, r, h));
      else
        c = std::make_unique<btCylinderShape>(btVector3(r, h, r));
      // Bullet keeps a cylinder's outer size and rounds inwards by the margin, so a thin shape
      // needs a thin margin. With r = 0.1 and h = 1 it is 0.02; with both at 1 the 0.2 is capped
      // to 0.04.
      c->setMargin(std::min(0.04f, 0.2f * std::min(r, h)));
      return c;
    }
    case PhysicsShapeKind::ConvexHull: {
      auto hull = std::make_unique<btConvexHullShape>();
      // Passing false puts off the bounding box update, which recalcLocalAabb then does once for
      // the whole list.
      for (const auto& p : s.points) hull->addPoint(ToBt(p), false);
      // A hull without points would have no extent to compute, so it becomes a single point at the
      // origin.
      if (s.points.empty()) hull->addPoint(btVector3(0, 0, 0), false);
      hull->recalcLocalAabb();
      // A hull's margin lies outside its points, unlike that of the box and cylinder, so it is
      // kept small to limit how far the solid grows.
      hull->setMargin(0.005f);
      return hull;
    }
    case PhysicsShapeKind::Box:
    default: {
      const glm::vec3 h = glm::max(s.halfExtents, glm::vec3(kMinExtent));
      auto box = std::make_unique<btBoxShape>(ToBt(h));
      // Same rule as for the cylinder: a fifth of the smallest half size, at most 0.04, so that
      // flat boxes keep a core inside the margin.
      box->setMargin(std::min(0.04f, 0.2f * std::min(h.x, std::min(h.y, h.z))));
      return box;
    }
  }
}

// Exact comparison is enough here, as a false mismatch merely makes RenewCollider build the shape
// again.
bool SameShape(const PhysicsShape& a, const PhysicsShape& b) {
  return a.kind == b.kind && a.center == b.center && a.halfExtents == b.halfExtents && a.radius == b.radius &&
         a.height == b.height && a.direction == b.direction && a.points == b.points;
}

// Shortest rotation taking unit vector a onto unit vector b.
glm::quat FromTo(glm::vec3 a, glm::vec3 b) {
  // d is the cosine of the angle. Near -1 both 1 + d and the cross product vanish, leaving no
  // axis, so opposite vectors are handled separately.
  const float d = glm::dot(a, b);
  if (d < -0.999999f) {
    // A half turn about any axis perpendicular to a will do. Crossing with x gives one unless a
    // lies along x, in which case z is used.
    glm::vec3 axis = glm::cross(glm::vec3(1.0f, 0.0f, 0.0f), a);
    if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(glm::vec3(0.0f, 0.0f, 1.0f), a);
    return glm::angleAxis(3.14159265358979f, glm::normalize(axis));
  }
  // The quaternion (1 + d, a x b), once normalized, turns by the angle between the vectors. For a
  // = y and b = x it is (1, 0, 0, -1) before normalizing, a quarter turn about -z.
  const glm::vec3 c = glm::cross(a, b);
  return glm::normalize(glm::quat(1.0f + d, c.x, c.y, c.z));
}

// Ray against a shape in its own frame: smallest t >= 0 with the hit normal, or false.
bool RaySphere(glm::vec3 o, glm::vec3 d, glm::vec3 c, float r, float& t, glm::vec3& n) {
  // Solves t² + 2bt + cc = 0, which needs d to be a unit vector. From (-3, 0, 0) along +x at a
  // unit sphere in the origin: b = -3, cc = 8, disc = 1, so t = 2 and the normal is (-1, 0, 0).
  const glm::vec3 m = o - c;
  const float b = glm::dot(m, d);
  const float cc = glm::dot(m, m) - r * r;
  // The origin is outside and the ray points away from the centre, so both roots would lie behind
  // it.
  if (cc > 0.0f && b > 0.0f) return false;
  const float disc = b * b - cc;
  if (disc < 0.0f) return false;
  // A start inside the sphere has a negative near root, which is clamped to 0.
  t = std::max(0.0f, -b - std::sqrt(disc));
  n = glm::normalize(o + d * t - c);
  return true;
}

// Clips the ray against the three pairs of faces and keeps the overlap of the intervals. With half
// size 1, from (-3, 0, 0) along +x, the x faces give 2 to 4, so the hit is at t = 2 with normal
// -x.
bool RayBox(glm::vec3 o, glm::vec3 d, glm::vec3 h, float& t, glm::vec3& n) {
  float tmin = 0.0f, tmax = std::numeric_limits<float>::max();
  int axis = -1;
  float sign = 0.0f;
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces: the ray either stays between them all the way or can't hit,
    // and dividing by d[i] would blow up.
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < -h[i] || o[i] > h[i]) return false;
      continue;
    }
    const float inv = 1.0f / d[i];
    float t1 = (-h[i] - o[i]) * inv, t2 = (h[i] - o[i]) * inv;
    // Sign of the face normal on the entry side: the low face when moving up the axis, the high
    // face when the swap shows movement down it.
    float s = -1.0f;
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1.0f;
    }
    // The last faces entered decide where the box is hit, so their axis and sign are remembered
    // for the normal.
    if (t1 > tmin) {
      tmin = t1;
      axis = i;
      sign = s;
    }
    tmax = std::min(tmax, t2);
    // The ray has left one pair of faces before entering another, so it passes beside the box.
    if (tmin > tmax) return false;
  }
  if (axis < 0) return false;  // starts inside
  t = tmin;
  n = glm::vec3(0.0f);
  n[axis] = sign;
  return true;
}

// Treats the capsule as a cylinder with a sphere at each end and keeps the nearest hit among them.
// The direction must be a unit vector, as RaySphere relies on that.
bool RayCapsule(glm::vec3 o, glm::vec3 d, int axis, float halfCore, float r, float& t, glm::vec3& n) {
  bool hit = false;
  float best = std::numeric_limits<float>::max();
  glm::vec3 bestN{0.0f};
  // Cylinder part: distance to the axis in the other two coordinates.
  const int u = (axis + 1) % 3, v = (axis + 2) % 3;
  // Squared length of the direction across the axis. Near 0 the ray runs along the axis, the
  // quadratic has no useful solution, and the end spheres alone can be hit.
  const float a = d[u] * d[u] + d[v] * d[v];
  if (a > 1e-12f) {
    const float b = o[u] * d[u] + o[v] * d[v];
    const float c = o[u] * o[u] + o[v] * o[v] - r * r;
    const float disc = b * b - a * c;
    if (disc >= 0.0f) {
      const float tc = (-b - std::sqrt(disc)) / a;
      if (tc >= 0.0f) {
        const glm::vec3 p = o + d * tc;
        // Hits beyond the core belong to the end spheres, since the infinite cylinder goes on past
        // them.
        if (p[axis] >= -halfCore && p[axis] <= halfCore) {
          best = tc;
          bestN = p;
          // The side of a cylinder faces straight out from the axis, so the part along it is
          // removed; the length is corrected by the final normalize.
          bestN[axis] = 0.0f;
          hit = true;
        }
      }
    }
  }
  for (float sgn : {-1.0f, 1.0f}) {
    glm::vec3 c(0.0f);
    c[axis] = sgn * halfCore;
    float ts;
    glm::vec3 ns;
    // From an origin outside the capsule, a sphere surface buried in the cylinder part is met
    // later than the cylinder side, so the distance test discards it.
    if (RaySphere(o, d, c, r, ts, ns) && ts < best) {
      best = ts;
      bestN = ns;
      hit = true;
    }
  }
  if (!hit) return false;
  t = best;
  n = glm::normalize(bestN);
  return true;
}

// Whether two convex shapes touch or overlap (margins included). Only the sign of their
// distance is asked, so no penetration depth is computed: GJK alone settles it, a distance it
// finds gives the sign, and when it finds none the shapes' cores overlap.
bool ShapesOverlap(const btConvexShape* a, const btTransform& ta, const btConvexShape* b,
                   const btTransform& tb) {
  btVoronoiSimplexSolver simplex;
  // The null argument is the penetration solver, left out because the depth is not wanted.
  btGjkPairDetector gjk(a, b, &simplex, nullptr);
  btGjkPairDetector::ClosestPointInput input;
  input.m_transformA = ta;
  input.m_transformB = tb;
  btPointCollector out;
  gjk.getClosestPoints(input, out, nullptr);
  return !out.m_hasResult || out.m_distance <= 0.0f;
}

}  // namespace

// Holds the Bullet objects and the records that own them. Ids are indexes into the record vectors;
// a destroyed entry leaves a null slot and its id is not handed out again, so ids also give the
// order of creation. Records live on the heap, which keeps their addresses valid for Bullet's raw
// pointers as the vectors grow.
struct PhysicsWorld::Impl {
  // One collision object of the Bullet world: a body's solid part, a trigger riding on a
  // body, or a static collider. Its compound's child i is collider children[i].
  struct Co {
    // Not owning: it points to the body's btRigidBody, or to ownedObj below for static colliders
    // and triggers.
    btCollisionObject* obj = nullptr;
    btCompoundShape* compound = nullptr;
    std::vector<PhysicsColliderId> children;
    PhysicsBodyId body = 0;
    bool trigger = false;
    bool inWorld = false;
    // Placed anew since the last step without waking anything: its sleeping pairs may have
    // lost their manifolds, so they are looked at like the old way (Dormant).
    bool movedAsleep = false;
    // Null for the solid part of a body. AddCo and RemoveCo use this to choose between Bullet's
    // rigid body calls and its plain object calls.
    std::unique_ptr<btCollisionObject> ownedObj;
    std::unique_ptr<btCompoundShape> ownedCompound;
  };
  // desc.pose is relative to the body when desc.body is set and a world pose otherwise. The
  // compound refers to `shape` by raw pointer, so the collider must be detached before the shape
  // is replaced.
  struct ColliderRec {
    PhysicsColliderId id = 0;
    PhysicsColliderDesc desc;
    std::unique_ptr<btConvexShape> shape;
    Co* co = nullptr;  // null while detached (disabled)
    int child = -1;
    std::unique_ptr<Co> ownCo;  // static collider or trigger on a body
  };
  // `rb` is declared after `compound`, so it is destroyed first and does not outlive the shape it
  // points to.
  struct BodyRec {
    PhysicsBodyId id = 0;
    PhysicsBodySettings settings;
    void* owner = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rb;
    Co co;
    std::vector<PhysicsColliderId> colliders;  // triggers riding on the body (solid ones: co.children)
    std::vector<JointId> joints;
    // Linear velocity saved by CollectContacts before the solver changes it, so callers can see
    // the speed at impact.
    glm::vec3 preSolveVelocity{0.0f};
  };
  // b is 0 when the joint ties body a to a fixed frame in the world.
  struct JointRec {
    std::unique_ptr<btTypedConstraint> constraint;
    PhysicsBodyId a = 0, b = 0;
  };
  struct RawContact {
    bool trigger = false;
    glm::vec3 relativeVelocity{0.0f};
    std::vector<PhysicsContactPoint> points;
  };
  using PairKey = std::pair<PhysicsColliderId, PhysicsColliderId>;

  // Bullet's step calls solveConstraints after finding contacts and before responding to them.
  // Overriding it gives a moment when the manifolds are fresh and velocities still show the
  // approach.
  class World : public btDiscreteDynamicsWorld {
   public:
    World(Impl* impl, btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s,
          btCollisionConfiguration* c)
        : btDiscreteDynamicsWorld(d, b, s, c), impl_(impl) {}
    void solveConstraints(btContactSolverInfo& info) override {
      impl_->CollectContacts();
      btDiscreteDynamicsWorld::solveConstraints(info);
    }

   private:
    Impl* impl_;
  };

  // Bullet asks this when two boxes start to overlap and then keeps the pair, so a later change in
  // the answer goes unnoticed until Refilter drops the pair.
  struct Filter : btOverlapFilterCallback {
    Impl* impl = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      auto* a = static_cast<Co*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
      auto* b = static_cast<Co*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
      return a && b && impl->MayInteract(*a, *b);
    }
  };

  // Bullet's pools are sized for large worlds (4096 manifolds and algorithms, some 4 MB,
  // every page touched as the pool is built): a game's worlds hold far fewer, and past the
  // pools Bullet allocates as it goes. Smaller pools make a start cheaper.
  static btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
  }
  btDefaultCollisionConfiguration config{PoolSizes()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  Filter filter;
  std::unique_ptr<World> world;
  std::vector<std::unique_ptr<BodyRec>> bodies{1};         // index = id; slot 0 unused
  std::vector<std::unique_ptr<ColliderRec>> colliders{1};  // index = id
  std::vector<std::unique_ptr<JointRec>> joints{1};
  // Bit b of entry a says whether layers a and b collide. SetLayerCollision keeps the matrix
  // symmetric, which lets MayInteract test one direction.
  std::uint32_t layerMasks[32];
  // Gathered during the step in manifold order, a pair's points together; sorted (and a pair
  // met in several runs joined) when the events are built.
  std::vector<std::pair<PairKey, RawContact>> stepContacts;
  std::vector<std::pair<PairKey, bool>> touching;  // sorted pairs touching after the last step, trigger flag
  std::vector<PairKey> dormant;  // sleeping pairs touching in a manifold, for moved objects only
  std::vector<Co*> moved;        // the objects flagged movedAsleep
  std::vector<PhysicsContact> events;

  Impl() {
    for (auto& m : layerMasks) m = 0xffffffffu;
    filter.impl = this;
    world = std::make_unique<World>(this, &dispatcher, &broadphase, &solver, &config);
    world->getPairCache()->setOverlapFilterCallback(&filter);
    world->setGravity(btVector3(0, -9.81f, 0));
    // Sleeping bodies keep their boxes; moved static colliders update theirs explicitly.
    world->setForceUpdateAllAabbs(false);
  }
  // Bullet holds raw pointers to these objects, so constraints and collision objects are unlinked
  // before the records that own them are destroyed. Joints go first because they refer to the
  // bodies.
  ~Impl() {
    for (auto& j : joints)
      if (j) world->removeConstraint(j->constraint.get());
    for (auto& c : colliders)
      if (c && c->ownCo && c->ownCo->inWorld) world->removeCollisionObject(c->ownCo->obj);
    for (auto& b : bodies)
      if (b && b->co.inWorld) world->removeRigidBody(b->rb.get());
  }

  // Turns an id into its record and throws std::out_of_range for 0, an unused number or a
  // destroyed body, so public calls with a stale id fail loudly.
  BodyRec& Body(PhysicsBodyId id) const {
    if (id == 0 || id >= bodies.size() || !bodies[id]) throw std::out_of_range("no such physics body");
    return *bodies[id];
  }
  ColliderRec& Col(PhysicsColliderId id) const {
    if (id == 0 || id >= colliders.size() || !colliders[id]) throw std::out_of_range("no such collider");
    return *colliders[id];
  }
  BodyRec* BodyOf(const Co& co) const { return co.body ? bodies[co.body].get() : nullptr; }
  // False for kinematic bodies and also for static objects, which have no body.
  bool IsDynamic(const Co& co) const {
    const BodyRec* b = BodyOf(co);
    return b && !b->settings.isKinematic;
  }
  // A body's compound can hold colliders of several layers, so the result has one bit per layer
  // present. It is 0 for a body without solid colliders.
  std::uint32_t LayerBits(const Co& co) const {
    std::uint32_t bits = 0;
    for (auto id : co.children) bits |= 1u << (colliders[id]->desc.layer & 31);
    return bits;
  }
  std::uint32_t MaskBits(const Co& co) const {
    std::uint32_t bits = 0;
    for (auto id : co.children) bits |= layerMasks[colliders[id]->desc.layer & 31];
    return bits;
  }

  // Whether two collision objects can produce responses or events at all.
  bool MayInteract(const Co& a, const Co& b) const {
    const BodyRec* ba = BodyOf(a);
    const BodyRec* bb = BodyOf(b);
    // Two static objects cannot move into each other, so neither a response nor an event is
    // possible.
    if (!ba && !bb) return false;
    // Keeps a trigger riding on a body from reporting that body's own solid colliders.
    if (ba && ba == bb) return false;
    if ((ba && !ba->settings.detectCollisions) || (bb && !bb->settings.detectCollisions)) return false;
    // Two solid objects need a dynamic side for a response. A trigger skips this test, so it also
    // notices kinematic bodies.
    if (!a.trigger && !b.trigger && !IsDynamic(a) && !IsDynamic(b)) return false;
    // An object without children has no layer bits and so pairs with nothing.
    return (LayerBits(a) & MaskBits(b)) != 0;
  }

  // For a solid child the collider's pose goes into the compound. An object of its own carries the
  // pose in its world transform, so the child holds just the centre offset; applying the pose in
  // both places would count it twice.
  btTransform ChildTransform(const ColliderRec& c, bool onBody) const {
    const glm::vec3 offset = Finite(c.desc.shape.center) ? c.desc.shape.center : glm::vec3(0.0f);
    btTransform center(btQuaternion::getIdentity(), ToBt(offset));
    return onBody ? ToBt(c.desc.pose) * center : center;
  }

  // Works for both kinds of attachment, as the pose sits in one of the two factors. The collider
  // must be attached, since co is followed without a check.
  btTransform ShapeWorld(const ColliderRec& c) const {
    return c.co->obj->getWorldTransform() * c.co->compound->getChildTransform(c.child);
  }

  void AddCo(Co& co) {
    if (co.inWorld) return;
    // A rigid body has to enter through addRigidBody to be simulated. The wide group and mask are
    // placeholders: with an overlap callback installed, Bullet leaves the decision to Filter.
    if (auto* rb = btRigidBody::upcast(co.obj); rb && co.ownedObj == nullptr) {
      world->addRigidBody(rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    } else {
      world->addCollisionObject(co.obj, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    }
    co.inWorld = true;
  }
  void RemoveCo(Co& co) {
    if (!co.inWorld) return;
    if (auto* rb = btRigidBody::upcast(co.obj); rb && co.ownedObj == nullptr)
      world->removeRigidBody(rb);
    else
      world->removeCollisionObject(co.obj);
    co.inWorld = false;
  }
  // Drops cached pairs so that the filter and the compound are looked at afresh.
  // Sleeping partners are woken: their pairs must be found again, or they would end unseen.
  void Refilter(Co& co) {
    if (!co.inWorld) return;
    // Removal discards the object's cached pairs and manifolds; adding it again makes Bullet ask
    // the filter about its neighbours anew.
    RemoveCo(co);
    AddCo(co);
    WakePartners(co);
  }
  // Finds partners through `touching`, the pairs known from the last step, so it must run while
  // those pairs are still listed. Kinematic bodies are skipped because they do not sleep.
  void WakePartners(Co& co) {
    if (co.body && !bodies[co.body]->settings.isKinematic) co.obj->activate(true);
    for (const auto& [key, trigger] : touching) {
      for (PhysicsColliderId id : co.children) {
        if (key.first != id && key.second != id) continue;
        const ColliderRec* other = colliders[key.first == id ? key.second : key.first].get();
        if (other && other->desc.body && bodies[other->desc.body] &&
            !bodies[other->desc.body]->settings.isKinematic)
          bodies[other->desc.body]->rb->activate(true);
      }
    }
  }

  // Puts an enabled collider into the world by one of two routes: a solid one joins its body's
  // compound, a static one or a trigger gets its own object. A disabled or already attached
  // collider is left alone.
  void Attach(ColliderRec& c) {
    if (!c.desc.enabled || c.co) return;
    BodyRec* body = c.desc.body ? bodies[c.desc.body].get() : nullptr;
    if (body && !c.desc.isTrigger) {
      c.co = &body->co;
      // The child index must match the position in Bullet's compound, so the list and the compound
      // are extended together. Contacts are mapped back to colliders through this index.
      c.child = static_cast<int>(body->co.children.size());
      body->co.children.push_back(c.id);
      body->compound->addChildShape(ChildTransform(c, true), c.shape.get());
      // The spread of the shapes decides the inertia, so it is worked out again whenever a solid
      // child comes or goes.
      UpdateMass(*body);
      Refilter(body->co);
      return;
    }
    c.ownCo = std::make_unique<Co>();
    Co& co = *c.ownCo;
    co.ownedCompound = std::make_unique<btCompoundShape>(false, 1);
    co.compound = co.ownedCompound.get();
    co.ownedObj = std::make_unique<btCollisionObject>();
    co.obj = co.ownedObj.get();
    co.body = c.desc.body;
    co.trigger = c.desc.isTrigger;
    co.children.push_back(c.id);
    co.compound->addChildShape(ChildTransform(c, false), c.shape.get());
    co.obj->setCollisionShape(co.compound);
    co.obj->setUserPointer(&co);
    co.obj->setFriction(kFriction);
    int flags = 0;
    // Contacts are still found for a trigger, but the solver applies no push.
    if (c.desc.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (body) {
      // A riding trigger is moved by SyncRiders, not by the solver. It is kept from sleeping so
      // that its pairs go on being checked while it follows the body.
      flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
      co.obj->setActivationState(DISABLE_DEACTIVATION);
      co.obj->setWorldTransform(body->rb->getWorldTransform() * ToBt(c.desc.pose));
      body->colliders.push_back(c.id);
    } else {
      flags |= btCollisionObject::CF_STATIC_OBJECT;
      // Never awake itself, so pairs with sleeping bodies are skipped.
      co.obj->setActivationState(ISLAND_SLEEPING);
      co.obj->setWorldTransform(ToBt(c.desc.pose));
    }
    co.obj->setCollisionFlags(flags);
    c.co = &co;
    c.child = 0;
    AddCo(co);
    // With pairs kept from before a rebuild, sleeping partners have to wake so that the new
    // object's contacts are found before the next events are built.
    WakePartners(co);
  }

  // A collider that is only rebuilt (new size, new owner body) keeps its pairs: it is the
  // same collider, so its contacts carry on instead of ending and entering again.
  void Detach(ColliderRec& c, bool keepPairs = false) {
    // Must run while c.desc still names the body the collider was attached under, because the
    // lists to clean are found through it. Callers therefore change desc.body, the trigger flag or
    // the shape afterwards.
    if (!c.co) return;
    if (!keepPairs) ForgetPairs(c.id);
    if (c.ownCo) {
      RemoveCo(*c.ownCo);
      if (c.desc.body) {
        auto& list = bodies[c.desc.body]->colliders;
        list.erase(std::remove(list.begin(), list.end(), c.id), list.end());
      }
      // `moved` holds raw pointers, and ClearMoved would write through a dangling one after the
      // object is freed.
      std::erase(moved, c.ownCo.get());
      c.ownCo.reset();
    } else {
      BodyRec& body = *bodies[c.desc.body];
      Co& co = body.co;
      const int idx = c.child;
      const int last = static_cast<int>(co.children.size()) - 1;
      // Bullet moves the last child into the freed slot; mirror that.
      co.compound->removeChildShapeByIndex(idx);
      // With children [4, 7, 9], removing index 0 leaves [9, 7], and collider 9 must now record
      // child 0.
      if (idx != last) {
        co.children[idx] = co.children[last];
        colliders[co.children[idx]]->child = idx;
      }
      co.children.pop_back();
      UpdateMass(body);
      Refilter(co);
    }
    c.co = nullptr;
    c.child = -1;
  }

  // Removes pairs without an Exit event. BuildEvents reads the records of both colliders of a
  // pair, so a pair must not outlast the destruction of either.
  void ForgetPairs(PhysicsColliderId id) {
    std::erase_if(touching, [id](const auto& t) { return t.first.first == id || t.first.second == id; });
  }

  void UpdateMass(BodyRec& b) {
    btRigidBody& rb = *b.rb;
    if (b.settings.isKinematic) {
      // Mass 0 means immovable to Bullet, so contacts do not push a kinematic body.
      rb.setMassProps(0, btVector3(0, 0, 0));
    } else {
      // The small floor stops a mass of 0 or below from turning a dynamic body into an immovable
      // one; a mass that is not finite counts as 1.
      const float m = std::isfinite(b.settings.mass) ? std::max(b.settings.mass, 1e-7f) : 1.0f;
      // Used while the body has no shapes, so torque still has an inertia to work against: mass 5
      // gives 0.5 on each axis.
      btVector3 inertia(0.1f * m, 0.1f * m, 0.1f * m);
      if (b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(m, inertia);
      rb.setMassProps(m, inertia);
    }
    // Refreshes the world-space tensor at once, as AddTorque may read it before the next step.
    rb.updateInertiaTensor();
  }

  void ApplySettings(BodyRec& b) {
    btRigidBody& rb = *b.rb;
    const auto& s = b.settings;
    // Bullet files a body as static or moving at the time it is added, so the body is taken out
    // while flags and mass change and put back afterwards.
    RemoveCo(b.co);
    int flags = rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (s.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb.setCollisionFlags(flags);
    if (s.isKinematic) {
      rb.setActivationState(DISABLE_DEACTIVATION);
      rb.setLinearVelocity(btVector3(0, 0, 0));
      rb.setAngularVelocity(btVector3(0, 0, 0));
      // Bullet derives a kinematic body's velocity from the difference between these two
      // transforms, so making them equal starts it at rest.
      rb.setInterpolationWorldTransform(rb.getWorldTransform());
    } else {
      // A plain setActivationState does not leave the DISABLE_DEACTIVATION state that a kinematic
      // phase set, so the change is forced.
      rb.forceActivationState(ACTIVE_TAG);
      rb.setDeactivationTime(0);
    }
    UpdateMass(b);
    // addRigidBody gives a body the world's gravity unless this flag forbids it, so the flag has
    // to be right before AddCo below.
    int rbFlags = rb.getFlags();
    if (s.useGravity)
      rbFlags &= ~BT_DISABLE_WORLD_GRAVITY;
    else
      rbFlags |= BT_DISABLE_WORLD_GRAVITY;
    rb.setFlags(rbFlags);
    rb.setGravity(s.useGravity ? world->getGravity() : btVector3(0, 0, 0));
    // Bullet multiplies motion by these factors per axis: 0 holds a frozen axis still and 1 leaves
    // it free.
    auto freeze = [&](RigidbodyConstraints f) { return Has(s.constraints, f) ? 0.0f : 1.0f; };
    rb.setLinearFactor(btVector3(freeze(RigidbodyConstraints::FreezePositionX),
                                 freeze(RigidbodyConstraints::FreezePositionY),
                                 freeze(RigidbodyConstraints::FreezePositionZ)));
    rb.setAngularFactor(btVector3(freeze(RigidbodyConstraints::FreezeRotationX),
                                  freeze(RigidbodyConstraints::FreezeRotationY),
                                  freeze(RigidbodyConstraints::FreezeRotationZ)));
    AddCo(b.co);
    // Pairs of the riding triggers were judged with the old kinematic and collision settings, so
    // they are filtered again too.
    for (auto id : b.colliders) {
      ColliderRec& c = *colliders[id];
      if (c.ownCo) Refilter(*c.ownCo);
    }
  }

  // Bullet does not know that these triggers belong to the body, so they are placed by hand
  // whenever it moves. Their boxes are refreshed as well, so queries between steps find them in
  // the new place.
  void SyncRiders(BodyRec& b) {
    for (auto id : b.colliders) {
      ColliderRec& c = *colliders[id];
      if (!c.ownCo) continue;
      c.ownCo->obj->setWorldTransform(b.rb->getWorldTransform() * ToBt(c.desc.pose));
      if (c.ownCo->inWorld) world->updateSingleAabb(c.ownCo->obj);
    }
  }

  // Linear velocity plus the part from spinning, w x r. A body at the origin turning at 2 about z
  // moves the point (1, 0, 0) at (0, 2, 0). Static objects give zero.
  glm::vec3 PointVelocity(const Co& co, const btVector3& p) const {
    const BodyRec* b = BodyOf(co);
    if (!b) return glm::vec3(0.0f);
    const btRigidBody& rb = *b->rb;
    return ToGlm(rb.getLinearVelocity() + rb.getAngularVelocity().cross(p - rb.getCenterOfMassPosition()));
  }

  // Whether a touching pair has nothing awake: both sides asleep (or static), so Bullet keeps
  // its manifold as it was when they fell asleep, and the pair stays touching without events.
  bool Dormant(const PairKey& key) const {
    const ColliderRec* a = key.first < colliders.size() ? colliders[key.first].get() : nullptr;
    const ColliderRec* b = key.second < colliders.size() ? colliders[key.second].get() : nullptr;
    // A detached collider or an awake side means the missing contact is real, so the pair is
    // allowed to end.
    if (!a || !b || !a->co || !b->co || a->co->obj->isActive() || b->co->obj->isActive()) return false;
    if (!a->co->movedAsleep && !b->co->movedAsleep) return true;
    // An object moved in its sleep may have left its partner, so the pair must have been seen in a
    // manifold this step. The search needs `dormant` sorted, which BuildEvents does first.
    return std::binary_search(dormant.begin(), dormant.end(), key);
  }
  // The flag doubles as a guard against listing an object twice, however often it is moved between
  // two steps.
  void MarkMoved(Co& co) {
    if (co.movedAsleep) return;
    co.movedAsleep = true;
    moved.push_back(&co);
  }
  void ClearMoved() {
    for (Co* co : moved) co->movedAsleep = false;
    moved.clear();
  }

  // Runs inside the step, after collision detection and before the solver.
  void CollectContacts() {
    stepContacts.clear();
    dormant.clear();
    for (auto& b : bodies)
      if (b) b->preSolveVelocity = ToGlm(b->rb->getLinearVelocity());
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
      btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      const int count = m->getNumContacts();
      // A manifold can exist for shapes that are merely near each other; without points there is
      // no touch.
      if (count == 0) continue;
      auto* coA = static_cast<Co*>(m->getBody0()->getUserPointer());
      auto* coB = static_cast<Co*>(m->getBody1()->getUserPointer());
      if (!coA || !coB) continue;
      // The pairs of sleeping manifolds are not walked: BuildEvents keeps them (Dormant),
      // except those of an object placed anew while they slept.
      const bool asleep = !m->getBody0()->isActive() && !m->getBody1()->isActive();
      if (asleep && !coA->movedAsleep && !coB->movedAsleep) continue;
      for (int k = 0; k < count; ++k) {
        const btManifoldPoint& pt = m->getContactPoint(k);
        // Distance is negative when the shapes overlap. A gap of 0.005 still counts as touching,
        // one of 0.02 does not.
        if (pt.getDistance() > kContactOffset) continue;
        // The point's index names the compound child that was hit. With one child the answer is 0
        // whatever the index holds.
        const int ia = coA->children.size() == 1 ? 0 : pt.m_index0;
        const int ib = coB->children.size() == 1 ? 0 : pt.m_index1;
        if (ia < 0 || ib < 0 || ia >= static_cast<int>(coA->children.size()) ||
            ib >= static_cast<int>(coB->children.size()))
          continue;
        PhysicsColliderId ca = coA->children[ia], cb = coB->children[ib];
        const Co* first = coA;
        const Co* second = coB;
        glm::vec3 normal = ToGlm(pt.m_normalWorldOnB);
        // The lower id comes first, so a pair has one key whichever way round Bullet reports it.
        // Bullet's normal points from B to A; flipping it together with the swap keeps it pointing
        // from the second collider to the first.
        if (ca > cb) {
          std::swap(ca, cb);
          std::swap(first, second);
          normal = -normal;
        }
        const bool trigger = coA->trigger || coB->trigger;
        if (!trigger && !IsDynamic(*coA) && !IsDynamic(*coB)) continue;
        const PairKey key{ca, cb};
        // Reached for sleeping pairs with an object moved in its sleep. They are noted as still
        // touching and produce no contact data, hence no Stay event.
        if (asleep) {
          if (dormant.empty() || dormant.back() != key) dormant.push_back(key);
          continue;
        }
        // The points of one manifold mostly name the same pair: they join its last entry.
        const bool fresh = stepContacts.empty() || stepContacts.back().first != key;
        if (fresh) stepContacts.emplace_back(key, RawContact{});
        RawContact& rc = stepContacts.back().second;
        rc.trigger = trigger;
        const btVector3 mid = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
        // Velocity of the second collider as seen from the first, at the first point met. If the
        // first falls at (0, -5, 0) onto a static second, the result is (0, 5, 0).
        if (fresh) rc.relativeVelocity = PointVelocity(*second, mid) - PointVelocity(*first, mid);
        // Triggers report that they touch but carry no points.
        if (!trigger) rc.points.push_back(PhysicsContactPoint{ToGlm(mid), normal, pt.getDistance()});
      }
    }
  }

  // Sorts the step's pairs and joins the runs of one pair (its points in the order met, the
  // relative velocity of its first point): what one entry per pair gathered in order gives.
  void GroupStepContacts() {
    // A stable sort keeps the points of a pair in the order they were met, so the joined entry has
    // the relative velocity of the earliest one.
    std::stable_sort(stepContacts.begin(), stepContacts.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Compacts in place; `out` never passes i. Sorted keys A, A, B become A with the points of
    // both, then B, and the list shrinks to 2.
    std::size_t out = 0;
    for (std::size_t i = 0; i < stepContacts.size(); ++i) {
      if (out > 0 && stepContacts[out - 1].first == stepContacts[i].first) {
        RawContact& into = stepContacts[out - 1].second;
        RawContact& from = stepContacts[i].second;
        into.trigger = from.trigger;
        into.points.insert(into.points.end(), from.points.begin(), from.points.end());
        continue;
      }
      // Skips moving an entry onto itself, which could empty its point list.
      if (out != i) stepContacts[out] = std::move(stepContacts[i]);
      ++out;
    }
    stepContacts.resize(out);
  }

  // Compares this step's pairs with those touching before. With (1,2) and (1,3) before and (1,3)
  // and (2,5) now, it yields Exit for (1,2), Stay for (1,3) and Enter for (2,5), in order of pair.
  void BuildEvents() {
    events.clear();
    GroupStepContacts();
    std::sort(dormant.begin(), dormant.end());
    dormant.erase(std::unique(dormant.begin(), dormant.end()), dormant.end());
    auto emit = [&](const PairKey& key, PhysicsContactPhase phase, bool trigger, RawContact* rc) {
      PhysicsContact e;
      e.phase = phase;
      e.trigger = trigger;
      e.a = key.first;
      e.b = key.second;
      // Both records must still exist here, which holds because Detach forgets the pairs of a
      // collider that is destroyed.
      e.ownerA = colliders[key.first]->desc.owner;
      e.ownerB = colliders[key.second]->desc.owner;
      // An Exit has no contact to describe, so its points stay empty. For the other phases the
      // points are moved out, which is fine as the step's list is cleared below.
      if (rc && phase != PhysicsContactPhase::Exit) {
        e.relativeVelocity = trigger ? glm::vec3(0.0f) : rc->relativeVelocity;
        e.points = std::move(rc->points);
      }
      events.push_back(std::move(e));
    };
    // Both lists are sorted by pair; walk them together.
    std::vector<std::pair<PairKey, bool>> next;
    next.reserve(stepContacts.size() + touching.size());
    auto i = stepContacts.begin();
    auto j = touching.begin();
    while (i != stepContacts.end() || j != touching.end()) {
      if (j == touching.end() || (i != stepContacts.end() && i->first < j->first)) {
        emit(i->first, PhysicsContactPhase::Enter, i->second.trigger, &i->second);
        next.emplace_back(i->first, i->second.trigger);
        ++i;
      } else if (i == stepContacts.end() || j->first < i->first) {
        // Pairs of sleeping bodies stay touching, without Stay events, until something wakes.
        if (Dormant(j->first))
          next.push_back(*j);
        else
          emit(j->first, PhysicsContactPhase::Exit, j->second, nullptr);
        ++j;
      } else {
        emit(i->first, PhysicsContactPhase::Stay, i->second.trigger, &i->second);
        next.emplace_back(i->first, i->second.trigger);
        ++i;
        ++j;
      }
    }
    touching = std::move(next);
    stepContacts.clear();
    dormant.clear();
    // Comes last because Dormant reads the flags during the walk above.
    ClearMoved();
  }

  // Colliders whose broadphase boxes meet [lo, hi] and that the mask and trigger rule allow,
  // in creation order.
  std::vector<const ColliderRec*> Candidates(glm::vec3 lo, glm::vec3 hi, int layerMask,
                                             bool hitTriggers) const {
    struct Cb : btBroadphaseAabbCallback {
      std::vector<const Co*> found;
      bool process(const btBroadphaseProxy* proxy) override {
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (auto* co = static_cast<const Co*>(obj->getUserPointer())) found.push_back(co);
        return true;
      }
    } cb;
    // Bullet's box test is not declared const, although it leaves the broadphase as it was; the
    // cast keeps queries const.
    const_cast<btDbvtBroadphase&>(broadphase).aabbTest(ToBt(lo), ToBt(hi), cb);
    std::vector<const ColliderRec*> out;
    for (const Co* co : cb.found) {
      // The box found covers a whole compound, so children far from the range are offered too.
      // Callers must still test the exact shape.
      for (auto id : co->children) {
        const ColliderRec& c = *colliders[id];
        // Layer 3 is tested as bit 8. A mask of ~4 therefore lets it through and shuts out layer
        // 2.
        if (!(layerMask & (1 << (c.desc.layer & 31)))) continue;
        if (c.desc.isTrigger && !hitTriggers) continue;
        out.push_back(&c);
      }
    }
    // Sorting by id makes results independent of the order in which the broadphase tree is walked,
    // and puts duplicates side by side for removal.
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->id < b->id; });
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
  }

  // A finite stand-in for an unbounded query distance: far enough to leave every collider.
  float ClampDistance(glm::vec3 origin, float maxDistance, float radius) const {
    // Written as a negation so that a distance that is not a number also ends up as 0.
    if (!(maxDistance > 0.0f)) return 0.0f;
    btVector3 lo, hi;
    const_cast<btDbvtBroadphase&>(broadphase).getBroadphaseAabb(lo, hi);
    if (lo.x() > hi.x()) return std::min(maxDistance, 1.0f);
    const glm::vec3 l = ToGlm(lo), h = ToGlm(hi);
    // Distance to the farthest corner of the box around all objects. From the origin with bounds
    // (-1, -1, 0) to (3, 4, 0) it is 5, so an infinite ray of radius 0 is cut to 6.
    const glm::vec3 far = glm::max(glm::abs(origin - l), glm::abs(origin - h));
    return std::min(maxDistance, glm::length(far) + radius + 1.0f);
  }

  // Strict comparisons: a point exactly on the surface of a sphere, box or capsule is not inside,
  // so a ray may start there and hit.
  bool PointInside(const ColliderRec& c, glm::vec3 p) const {
    const btTransform t = ShapeWorld(c);
    const glm::vec3 local = ToGlm(t.invXform(ToBt(p)));
    const auto& s = c.desc.shape;
    switch (s.kind) {
      case PhysicsShapeKind::Sphere:
        return glm::dot(local, local) < s.radius * s.radius;
      case PhysicsShapeKind::Box:
        return std::fabs(local.x) < s.halfExtents.x && std::fabs(local.y) < s.halfExtents.y &&
               std::fabs(local.z) < s.halfExtents.z;
      case PhysicsShapeKind::Capsule: {
        const float halfCore = std::max(0.0f, s.height * 0.5f - s.radius);
        glm::vec3 q = local;
        // Subtracts the nearest point of the core segment, leaving the offset from it. With height
        // 2 and radius 0.5 the core reaches 0.5, so a point at 0.8 along the axis is 0.3 away and
        // inside.
        q[s.direction] -= std::clamp(local[s.direction], -halfCore, halfCore);
        return glm::dot(q, q) < s.radius * s.radius;
      }
      default: {
        // Cylinders and hulls have no simple formula here, so Bullet's signed distance is used; it
        // is negative inside.
        btGjkEpaSolver2::sResults r;
        return btGjkEpaSolver2::SignedDistance(ToBt(p), 0, c.shape.get(), t, r) < 0;
      }
    }
  }

  // Fills in distance, point and normal of a hit whose ids MakeHit has already set. `dir` must be
  // a unit vector and maxDistance finite.
  bool RayShape(const ColliderRec& c, glm::vec3 origin, glm::vec3 dir, float maxDistance,
                PhysicsHit& hit) const {
    const btTransform t = ShapeWorld(c);
    const glm::vec3 o = ToGlm(t.invXform(ToBt(origin)));
    // The transpose of a rotation is its inverse. Rotation keeps lengths, so the distance found in
    // the shape's frame holds in the world too.
    const glm::vec3 d = ToGlm(t.getBasis().transpose() * ToBt(dir));
    const auto& s = c.desc.shape;
    float dist = 0.0f;
    glm::vec3 n{0.0f};
    bool ok = false;
    switch (s.kind) {
      case PhysicsShapeKind::Sphere:
        ok = RaySphere(o, d, glm::vec3(0.0f), s.radius, dist, n);
        break;
      case PhysicsShapeKind::Box:
        ok = RayBox(o, d, s.halfExtents, dist, n);
        break;
      case PhysicsShapeKind::Capsule:
        ok = RayCapsule(o, d, s.direction, std::max(0.0f, s.height * 0.5f - s.radius), s.radius, dist, n);
        break;
      default: {
        // Cylinders and hulls are tested by sweeping a sphere of radius 0 along the ray with
        // Bullet's convex cast.
        btSphereShape point(0);
        btVoronoiSimplexSolver simplex;
        btGjkConvexCast cast(&point, c.shape.get(), &simplex);
        btConvexCast::CastResult r;
        r.m_fraction = 1.0f;
        const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
        const btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * maxDistance));
        if (cast.calcTimeOfImpact(from, to, t, t, r) && r.m_fraction <= 1.0f) {
          // The cast returns the fraction of the path travelled: 0.25 of a distance of 40 is 10.
          hit.distance = r.m_fraction * maxDistance;
          hit.point = origin + dir * hit.distance;
          glm::vec3 wn = ToGlm(r.m_normal);
          if (glm::dot(wn, wn) > 1e-8f) wn = glm::normalize(wn);
          // Makes the normal face the ray's origin whichever direction the cast reports.
          if (glm::dot(wn, dir) > 0.0f) wn = -wn;
          hit.normal = wn;
          return true;
        }
        return false;
      }
    }
    if (!ok || dist > maxDistance) return false;
    hit.distance = dist;
    hit.point = origin + dir * dist;
    // The normal was found in the shape's frame and is rotated back into the world.
    hit.normal = ToGlm(t.getBasis() * ToBt(n));
    return true;
  }

  PhysicsHit MakeHit(const ColliderRec& c) const {
    PhysicsHit h;
    h.collider = c.id;
    h.body = c.desc.body;
    h.owner = c.desc.owner;
    return h;
  }

  // Equal distances are settled by id, so repeated queries give the same order.
  static void SortHits(std::vector<PhysicsHit>& hits) {
    std::sort(hits.begin(), hits.end(), [](const PhysicsHit& a, const PhysicsHit& b) {
      return a.distance != b.distance ? a.distance < b.distance : a.collider < b.collider;
    });
  }

  std::vector<PhysicsHit> Rays(glm::vec3 origin, glm::vec3 direction, float maxDistance, int mask,
                               bool triggers, bool all) const {
    std::vector<PhysicsHit> hits;
    // Infinity is accepted as a maximum distance and cut down later; NaN is refused. An origin or
    // direction that is not finite gives no hits.
    if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance)) return hits;
    // A direction of practically no length cannot be normalized.
    if (glm::dot(direction, direction) < 1e-12f) return hits;
    const glm::vec3 dir = glm::normalize(direction);
    const float dist = ClampDistance(origin, maxDistance, 0.0f);
    const glm::vec3 end = origin + dir * dist;
    for (const ColliderRec* c : Candidates(glm::min(origin, end), glm::max(origin, end), mask, triggers)) {
      // A ray starting inside a collider does not report it, though RaySphere by itself would give
      // distance 0.
      if (PointInside(*c, origin)) continue;
      PhysicsHit h = MakeHit(*c);
      if (RayShape(*c, origin, dir, dist, h)) hits.push_back(h);
    }
    SortHits(hits);
    // Candidates arrive by id, not by distance, so they all have to be tested and sorted before
    // the nearest can be picked.
    if (!all && hits.size() > 1) hits.resize(1);
    return hits;
  }

  // Moves a convex shape along the direction and lists what it meets. `origin` is the reference
  // point reported for overlaps at the start, and `extent` is how far the shape reaches from it.
  std::vector<PhysicsHit> Sweep(const btConvexShape& shape, const btTransform& start, glm::vec3 origin,
                                glm::vec3 direction, float maxDistance, float extent, int mask,
                                bool triggers) const {
    std::vector<PhysicsHit> hits;
    if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance) || !std::isfinite(extent))
      return hits;
    if (!Finite(ToGlm(start.getOrigin()))) return hits;
    if (glm::dot(direction, direction) < 1e-12f) return hits;
    const glm::vec3 dir = glm::normalize(direction);
    const float dist = ClampDistance(origin, maxDistance, extent);
    btVector3 lo0, hi0;
    shape.getAabb(start, lo0, hi0);
    const glm::vec3 lo = ToGlm(lo0), hi = ToGlm(hi0);
    const glm::vec3 move = dir * dist;
    btTransform end = start;
    end.setOrigin(start.getOrigin() + ToBt(move));
    for (const ColliderRec* c :
         Candidates(glm::min(lo, lo + move), glm::max(hi, hi + move), mask, triggers)) {
      const btTransform t = ShapeWorld(*c);
      PhysicsHit h = MakeHit(*c);
      // A shape already touching at the start has no time of impact to compute, so the hit is
      // filled in by rule: distance 0, the reference point and a normal against the motion.
      if (ShapesOverlap(&shape, start, c->shape.get(), t)) {
        h.distance = 0.0f;
        h.point = origin;
        h.normal = -dir;
        hits.push_back(h);
        continue;
      }
      // With no distance to travel, the overlap test above has already given the whole answer.
      if (dist <= 0.0f) continue;
      btVoronoiSimplexSolver simplex;
      btGjkEpaPenetrationDepthSolver epa;
      btContinuousConvexCollision cast(&shape, c->shape.get(), &simplex, &epa);
      btConvexCast::CastResult r;
      r.m_fraction = 1.0f;
      if (!cast.calcTimeOfImpact(start, end, t, t, r) || r.m_fraction > 1.0f) continue;
      glm::vec3 n = ToGlm(r.m_normal);
      // Without a usable normal the cast result is dropped, as normalizing it would divide by
      // almost zero.
      if (glm::dot(n, n) < 1e-8f) continue;
      n = glm::normalize(n);
      if (glm::dot(n, dir) > 0.0f) n = -n;
      h.distance = r.m_fraction * dist;
      // Unlike for a ray, the contact point is not on the line from the origin, so it comes from
      // the cast.
      h.point = ToGlm(r.m_hitPoint);
      h.normal = n;
      hits.push_back(h);
    }
    SortHits(hits);
    return hits;
  }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
// Defined here because destroying impl_ needs the complete Impl type.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
  impl_->world->setGravity(ToBt(gravity));
  // Bullet's own setGravity passes the value on to active bodies; this loop also reaches sleeping
  // ones and keeps bodies without gravity at zero.
  for (auto& b : impl_->bodies) {
    if (!b) continue;
    b->rb->setGravity(b->settings.useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
  }
}
glm::vec3 PhysicsWorld::GetGravity() const { return ToGlm(impl_->world->getGravity()); }

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  // Layer numbers wrap to 0 to 31, so the shifts below stay within 32 bits: 33 acts as 1.
  a &= 31;
  b &= 31;
  if (collide) {
    impl_->layerMasks[a] |= 1u << b;
    impl_->layerMasks[b] |= 1u << a;
  } else {
    impl_->layerMasks[a] &= ~(1u << b);
    impl_->layerMasks[b] &= ~(1u << a);
  }
  // Cached pairs were filtered with the old matrix.
  for (auto& body : impl_->bodies)
    if (body) impl_->Refilter(body->co);
  for (auto& c : impl_->colliders)
    if (c && c->ownCo) impl_->Refilter(*c->ownCo);
}
bool PhysicsWorld::GetLayerCollision(int a, int b) const {
  return (impl_->layerMasks[a & 31] >> (b & 31)) & 1u;
}

// Creates the record with an empty compound; solid colliders are added later by Attach. An
// unusable pose places the body at the origin without rotation.
PhysicsBodyId PhysicsWorld::CreateBody(const PhysicsPose& pose, const PhysicsBodySettings& settings,
                                       void* owner) {
  auto rec = std::make_unique<Impl::BodyRec>();
  rec->id = static_cast<PhysicsBodyId>(impl_->bodies.size());
  rec->settings = settings;
  rec->owner = owner;
  rec->compound = std::make_unique<btCompoundShape>(true, 4);
  // No motion state is given, so Bullet keeps the pose in the body's world transform, which
  // GetBodyPose reads.
  btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, rec->compound.get(),
                                                btVector3(0.1f, 0.1f, 0.1f));
  info.m_startWorldTransform = Finite(pose) ? ToBt(pose) : btTransform::getIdentity();
  info.m_friction = kFriction;
  info.m_linearSleepingThreshold = 0.2f;
  info.m_angularSleepingThreshold = 0.25f;
  rec->rb = std::make_unique<btRigidBody>(info);
  rec->co.obj = rec->rb.get();
  rec->co.compound = rec->compound.get();
  rec->co.body = rec->id;
  rec->rb->setUserPointer(&rec->co);
  // The reference stays valid after the move because the record itself is on the heap.
  Impl::BodyRec& b = *rec;
  impl_->bodies.push_back(std::move(rec));
  // Runs after the record is stored, since adding the body to the world can lead to lookups by its
  // id. ApplySettings also does the adding.
  impl_->ApplySettings(b);
  return b.id;
}

// Removes the body but keeps its colliders, which become static where they stand.
void PhysicsWorld::DestroyBody(PhysicsBodyId id) {
  Impl::BodyRec& b = impl_->Body(id);
  // Walks a copy, as DestroyJoint erases from the body's own list.
  for (JointId j : std::vector<JointId>(b.joints)) DestroyJoint(j);
  std::vector<PhysicsColliderId> all = b.co.children;
  all.insert(all.end(), b.colliders.begin(), b.colliders.end());
  for (auto cid : all) {
    // The world pose is read first, then the collider is detached, then desc changes: the first
    // two steps need the old body id and the body's transform. Pairs are kept, so contacts go on
    // instead of entering again.
    const PhysicsPose world = GetColliderWorldPose(cid);
    Impl::ColliderRec& c = impl_->Col(cid);
    impl_->Detach(c, true);
    c.desc.body = 0;
    c.desc.pose = world;
  }
  impl_->RemoveCo(b.co);
  std::erase(impl_->moved, &b.co);
  impl_->bodies[id].reset();
  // Attached after the body is gone and desc.body is 0, so the colliders take the static route.
  for (auto cid : all) impl_->Attach(impl_->Col(cid));
}

bool PhysicsWorld::HasBody(PhysicsBodyId id) const {
  return id > 0 && id < impl_->bodies.size() && impl_->bodies[id];
}
const PhysicsBodySettings& PhysicsWorld::GetBodySettings(PhysicsBodyId id) const {
  return impl_->Body(id).settings;
}
void PhysicsWorld::SetBodySettings(PhysicsBodyId id, const PhysicsBodySettings& s) {
  Impl::BodyRec& b = impl_->Body(id);
  b.settings = s;
  impl_->ApplySettings(b);
}

PhysicsPose PhysicsWorld::GetBodyPose(PhysicsBodyId id) const {
  return ToPose(impl_->Body(id).rb->getWorldTransform());
}

void PhysicsWorld::SetBodyPose(PhysicsBodyId id, const PhysicsPose& pose) {
  if (!Finite(pose)) return;  // a broken pose would poison the solver
  Impl::BodyRec& b = impl_->Body(id);
  btRigidBody& rb = *b.rb;
  rb.setWorldTransform(ToBt(pose));
  // A dynamic body is teleported: both transforms are set so the jump is not treated as motion,
  // and it is woken to react to its new surroundings.
  if (!b.settings.isKinematic) {
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    rb.activate(true);
  }
  // Sleeping objects do not get their boxes refreshed by the step, and queries may come before it,
  // so the box is updated now.
  if (b.co.inWorld) impl_->world->updateSingleAabb(&rb);
  impl_->SyncRiders(b);
}

glm::vec3 PhysicsWorld::GetVelocity(PhysicsBodyId id) const {
  return ToGlm(impl_->Body(id).rb->getLinearVelocity());
}
void PhysicsWorld::SetVelocity(PhysicsBodyId id, glm::vec3 v) {
  if (!Finite(v)) return;
  Impl::BodyRec& b = impl_->Body(id);
  if (b.settings.isKinematic) return;
  // The linear factor zeroes frozen axes, so a velocity cannot be set along them.
  b.rb->setLinearVelocity(ToBt(v) * b.rb->getLinearFactor());
  // Setting zero does not wake a sleeping body.
  if (glm::dot(v, v) > 0.0f) b.rb->activate(true);
}
glm::vec3 PhysicsWorld::GetAngularVelocity(PhysicsBodyId id) const {
  return ToGlm(impl_->Body(id).rb->getAngularVelocity());
}
void PhysicsWorld::SetAngularVelocity(PhysicsBodyId id, glm::vec3 w) {
  if (!Finite(w)) return;
  Impl::BodyRec& b = impl_->Body(id);
  if (b.settings.isKinematic) return;
  btVector3 v = ToBt(w) * b.rb->getAngularFactor();
  const float max = b.settings.maxAngularVelocity;
  // Shortens the vector and keeps its direction: a speed of 20 with a limit of 7 is scaled by
  // 7/20.
  if (v.length() > max) v *= max / v.length();
  b.rb->setAngularVelocity(v);
  if (glm::dot(w, w) > 0.0f) b.rb->activate(true);
}
glm::vec3 PhysicsWorld::GetVelocityBeforeSolve(PhysicsBodyId id) const {
  return impl_->Body(id).preSolveVelocity;
}

// Force and Acceleration build up until the next step, while Impulse and VelocityChange alter the
// velocity at once. Kinematic bodies and values that are not finite are ignored.
void PhysicsWorld::AddForce(PhysicsBodyId id, glm::vec3 force, ForceMode mode) {
  if (!Finite(force)) return;
  Impl::BodyRec& b = impl_->Body(id);
  if (b.settings.isKinematic) return;
  btRigidBody& rb = *b.rb;
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      rb.applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Multiplying by mass cancels Bullet's division: mass 4 with an acceleration of 2 needs a
      // force of 8.
      rb.applyCentralForce(f * b.settings.mass);
      break;
    case ForceMode::Impulse:
      rb.applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      // Sets the velocity directly, so the factor for frozen axes has to be applied here.
      rb.setLinearVelocity(rb.getLinearVelocity() + f * rb.getLinearFactor());
      break;
  }
  // A sleeping body would not respond to the push, so it is woken.
  rb.activate(true);
}

void PhysicsWorld::AddForceAtPosition(PhysicsBodyId id, glm::vec3 force, glm::vec3 position, ForceMode mode) {
  if (!Finite(force) || !Finite(position)) return;
  Impl::BodyRec& b = impl_->Body(id);
  if (b.settings.isKinematic) return;
  btRigidBody& rb = *b.rb;
  // Bullet takes the position as an offset from the centre of mass; an offset to the side of the
  // force adds spin.
  const btVector3 rel = ToBt(position) - rb.getCenterOfMassPosition();
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      rb.applyForce(f, rel);
      break;
    case ForceMode::Acceleration:
      rb.applyForce(f * b.settings.mass, rel);
      break;
    case ForceMode::Impulse:
      rb.applyImpulse(f, rel);
      break;
    case ForceMode::VelocityChange:
      // An impulse of mass times the wanted change: mass 4 and a change of 3 give 12, which moves
      // the centre by 3 and also turns the body.
      rb.applyImpulse(f * b.settings.mass, rel);
      break;
  }
  rb.activate(true);
}

void PhysicsWorld::AddTorque(PhysicsBodyId id, glm::vec3 torque, ForceMode mode) {
  if (!Finite(torque)) return;
  Impl::BodyRec& b = impl_->Body(id);
  if (b.settings.isKinematic) return;
  btRigidBody& rb = *b.rb;
  const btVector3 t = ToBt(torque);
  // The world inertia tensor turns angular accelerations into torques.
  const btMatrix3x3 inertia = rb.getInvInertiaTensorWorld().inverse();
  switch (mode) {
    case ForceMode::Force:
      rb.applyTorque(t);
      break;
    case ForceMode::Acceleration:
      rb.applyTorque(inertia * t);
      // skip
      break;
    case ForceMode::Impulse:
      rb.applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      rb.setAngularVelocity(rb.getAngularVelocity() + t * rb.getAngularFactor());
      break;
  }
  rb.activate(true);
}

void PhysicsWorld::AddExplosionForce(PhysicsBodyId id, float force, glm::vec3 centre, float radius,
                                     float upwardsModifier, ForceMode mode) {
  if (!std::isfinite(force) || !Finite(centre) || !std::isfinite(radius) || !std::isfinite(upwardsModifier))
    return;
  Impl::BodyRec& b = impl_->Body(id);
  if (b.settings.isKinematic) return;
  const glm::vec3 com = ToGlm(b.rb->getCenterOfMassPosition());
  // Strength falls off in a straight line from the centre: at distance 4 in a radius of 10 it is
  // 0.6. A radius of 0 or less means full strength at any distance.
  const float dist = glm::length(com - centre);
  float scale = 1.0f;
  if (radius > 0.0f) {
    if (dist >= radius) return;
    scale = 1.0f - dist / radius;
  }
  // Lowering the source tilts the push upwards. The falloff above still uses the true centre.
  const glm::vec3 from = centre - glm::vec3(0.0f, upwardsModifier, 0.0f);
  glm::vec3 dir = com - from;
  // A body exactly at the source has no direction to be pushed in, so it goes straight up.
  if (glm::dot(dir, dir) < 1e-12f) dir = glm::vec3(0.0f, 1.0f, 0.0f);
  AddForce(id, glm::normalize(dir) * (force * scale), mode);
}

void PhysicsWorld::Sleep(PhysicsBodyId id) {
  Impl::BodyRec& b = impl_->Body(id);
  if (b.settings.isKinematic) return;
  // Velocities are cleared first, so the body does not resume its old motion when woken.
  b.rb->setLinearVelocity(btVector3(0, 0, 0));
  b.rb->setAngularVelocity(btVector3(0, 0, 0));
  b.rb->setActivationState(ISLAND_SLEEPING);
}
void PhysicsWorld::WakeUp(PhysicsBodyId id) {
  Impl::BodyRec& b = impl_->Body(id);
  if (!b.settings.isKinematic) b.rb->activate(true);
}
bool PhysicsWorld::IsSleeping(PhysicsBodyId id) const {
  return impl_->Body(id).rb->getActivationState() == ISLAND_SLEEPING;
}

PhysicsColliderId PhysicsWorld::CreateCollider(const PhysicsColliderDesc& desc) {
  auto rec = std::make_unique<Impl::ColliderRec>();
  rec->id = static_cast<PhysicsColliderId>(impl_->colliders.size());
  rec->desc = desc;
  // An unknown body makes the collider static instead of failing.
  if (rec->desc.body && !HasBody(rec->desc.body)) rec->desc.body = 0;
  if (!Finite(rec->desc.pose)) rec->desc.pose = PhysicsPose{};
  rec->shape = MakeShape(desc.shape);
  Impl::ColliderRec& c = *rec;
  // Stored before Attach, which can reach the record by id through the pair filter.
  impl_->colliders.push_back(std::move(rec));
  impl_->Attach(c);
  return c.id;
}

void PhysicsWorld::DestroyCollider(PhysicsColliderId id) {
  Impl::ColliderRec& c = impl_->Col(id);
  // Detaching drops the collider's pairs, so partners get no Exit event. The slot then stays null
  // and the id is dead.
  impl_->Detach(c);
  impl_->colliders[id].reset();
}
bool PhysicsWorld::HasCollider(PhysicsColliderId id) const {
  return id > 0 && id < impl_->colliders.size() && impl_->colliders[id];
}
const PhysicsColliderDesc& PhysicsWorld::GetCollider(PhysicsColliderId id) const {
  return impl_->Col(id).desc;
}

void PhysicsWorld::SetColliderShape(PhysicsColliderId id, const PhysicsShape& shape) {
  Impl::ColliderRec& c = impl_->Col(id);
  // The compound points at the old shape, so it is taken out before that shape is freed. Keeping
  // the pairs makes a resize continue as Stay, not as a new Enter.
  impl_->Detach(c, true);
  c.desc.shape = shape;
  c.shape = MakeShape(shape);
  impl_->Attach(c);
}

void PhysicsWorld::SetColliderPose(PhysicsColliderId id, const PhysicsPose& pose) {
  if (!Finite(pose)) return;
  Impl::ColliderRec& c = impl_->Col(id);
  c.desc.pose = pose;
  // While disabled, the pose is just stored; Attach uses it when the collider returns.
  if (!c.co) return;
  if (c.ownCo) {
    btCollisionObject* obj = c.ownCo->obj;
    if (c.desc.body)
      obj->setWorldTransform(impl_->bodies[c.desc.body]->rb->getWorldTransform() * ToBt(pose));
    else
      obj->setWorldTransform(ToBt(pose));
    if (c.ownCo->inWorld) impl_->world->updateSingleAabb(obj);
    // The object is moved without waking its neighbours, so their sleeping contacts can no longer
    // be taken for granted; the mark makes the next step check them.
    impl_->MarkMoved(*c.ownCo);
  } else {
    Impl::BodyRec& b = *impl_->bodies[c.desc.body];
    impl_->MarkMoved(b.co);
    b.compound->updateChildTransform(c.child, impl_->ChildTransform(c, true), true);
    // Shifting a child changes how mass is spread around the body.
    impl_->UpdateMass(b);
    if (b.co.inWorld) impl_->world->updateSingleAabb(b.rb.get());
  }
}

void PhysicsWorld::SetColliderBody(PhysicsColliderId id, PhysicsBodyId body, const PhysicsPose& pose) {
  Impl::ColliderRec& c = impl_->Col(id);
  // Detach needs the old body id, so it comes before the change. The pose is relative to the new
  // body, or in world space when there is none.
  impl_->Detach(c, true);
  c.desc.body = HasBody(body) ? body : 0;
  c.desc.pose = pose;
  impl_->Attach(c);
}

void PhysicsWorld::SetColliderLayer(PhysicsColliderId id, int layer) {
  Impl::ColliderRec& c = impl_->Col(id);
  if (c.desc.layer == layer) return;
  c.desc.layer = layer;
  // The collider stays attached, so its pairs are filtered again rather than forgotten.
  if (c.co) impl_->Refilter(*c.co);
}

void PhysicsWorld::SetColliderTrigger(PhysicsColliderId id, bool isTrigger) {
  Impl::ColliderRec& c = impl_->Col(id);
  if (c.desc.isTrigger == isTrigger) return;
  // Solid colliders and triggers are attached by different routes, so the collider is rebuilt. Its
  // pairs are dropped, and a contact that is still there enters again as the new kind.
  impl_->Detach(c);
  c.desc.isTrigger = isTrigger;
  impl_->Attach(c);
}

void PhysicsWorld::SetColliderEnabled(PhysicsColliderId id, bool enabled) {
  Impl::ColliderRec& c = impl_->Col(id);
  if (c.desc.enabled == enabled) return;
  c.desc.enabled = enabled;
  if (enabled)
    impl_->Attach(c);
  else
    impl_->Detach(c);
}

// Moves a disabled collider's record to a fresh id at the end of the list, leaving the old id
// dead. Order and ties by id then come out as for a collider created now.
PhysicsColliderId PhysicsWorld::RenewCollider(PhysicsColliderId id, const PhysicsColliderDesc& desc) {
  Impl::ColliderRec& c = impl_->Col(id);
  // An attached collider's old id would still be listed in its object's children and in the
  // touching pairs.
  if (c.desc.enabled || c.co) throw std::logic_error("only a disabled collider can be renewed");
  // Compared before desc is overwritten, so an unchanged shape, which may be a large hull, is
  // reused.
  const bool sameShape = SameShape(c.desc.shape, desc.shape);
  c.id = static_cast<PhysicsColliderId>(impl_->colliders.size());
  impl_->colliders.push_back(std::move(impl_->colliders[id]));
  // As CreateCollider takes a description.
  c.desc = desc;
  if (c.desc.body && !HasBody(c.desc.body)) c.desc.body = 0;
  if (!Finite(c.desc.pose)) c.desc.pose = PhysicsPose{};
  if (!sameShape) c.shape = MakeShape(desc.shape);
  impl_->Attach(c);
  return c.id;
}

// Gives the collider's pose without the shape's centre offset.
PhysicsPose PhysicsWorld::GetColliderWorldPose(PhysicsColliderId id) const {
  const Impl::ColliderRec& c = impl_->Col(id);
  if (!c.desc.body) return c.desc.pose;
  return ToPose(impl_->bodies[c.desc.body]->rb->getWorldTransform() * ToBt(c.desc.pose));
}

PhysicsWorld::JointId PhysicsWorld::CreateJoint(PhysicsBodyId a, PhysicsBodyId b,
                                                const PhysicsPose& worldFrame, float swing1, float swing2,
                                                float twist) {
  Impl::BodyRec& ba = impl_->Body(a);
  const btTransform frame = ToBt(worldFrame);
  // The world frame is expressed in each body's own space, so the joint is at rest in the pose the
  // bodies have now.
  const btTransform frameA = ba.rb->getWorldTransform().inverse() * frame;
  std::unique_ptr<btConeTwistConstraint> c;
  if (b && HasBody(b)) {
    Impl::BodyRec& bb = impl_->Body(b);
    const btTransform frameB = bb.rb->getWorldTransform().inverse() * frame;
    c = std::make_unique<btConeTwistConstraint>(*ba.rb, *bb.rb, frameA, frameB);
  } else {
    // Without a valid second body, the joint holds body a to a fixed place in the world.
    c = std::make_unique<btConeTwistConstraint>(*ba.rb, frameA);
    b = 0;
  }
  c->setLimit(swing1, swing2, twist);
  // Passing true stops the two joined bodies from colliding with each other.
  impl_->world->addConstraint(c.get(), true);
  auto rec = std::make_unique<Impl::JointRec>();
  rec->constraint = std::move(c);
  rec->a = a;
  rec->b = b;
  const JointId id = static_cast<JointId>(impl_->joints.size());
  impl_->joints.push_back(std::move(rec));
  ba.joints.push_back(id);
  if (b) impl_->Body(b).joints.push_back(id);
  return id;
}

void PhysicsWorld::DestroyJoint(JointId id) {
  // An unknown or already destroyed id is ignored, so a joint may be destroyed again through its
  // other body.
  if (id == 0 || id >= impl_->joints.size() || !impl_->joints[id]) return;
  Impl::JointRec& j = *impl_->joints[id];
  impl_->world->removeConstraint(j.constraint.get());
  for (PhysicsBodyId bid : {j.a, j.b}) {
    if (!bid || !HasBody(bid)) continue;
    auto& list = impl_->Body(bid).joints;
    list.erase(std::remove(list.begin(), list.end(), id), list.end());
  }
  impl_->joints[id].reset();
}

void PhysicsWorld::Step(float dt) {
  // The negated test also turns away a time step that is not a number; the events of the previous
  // step then stay as they were.
  if (!(dt > 0.0f)) return;
  for (auto& b : impl_->bodies) {
    if (!b) continue;
    btRigidBody& rb = *b->rb;
    // Drag scales velocity by 1 - dt * drag: 0.02 with a drag of 5 gives 0.9. The clamp at 0 keeps
    // a large drag from reversing the motion.
    if (!b->settings.isKinematic && rb.isActive()) {
      // Not-a-number drags count as none.
      const float lin =
          std::isfinite(b->settings.drag) ? std::clamp(1.0f - dt * b->settings.drag, 0.0f, 1.0f) : 1.0f;
      const float ang = std::isfinite(b->settings.angularDrag)
                            ? std::clamp(1.0f - dt * b->settings.angularDrag, 0.0f, 1.0f)
                            : 1.0f;
      rb.setLinearVelocity(rb.getLinearVelocity() * lin);
      rb.setAngularVelocity(rb.getAngularVelocity() * ang);
    }
    // Riding triggers are placed before collision detection, so they are tested where the body is
    // now.
    impl_->SyncRiders(*b);
  }
  // Zero substeps makes Bullet advance exactly once by dt, with no leftover time kept.
  // CollectContacts runs inside this call.
  impl_->world->stepSimulation(dt, 0, dt);
  for (auto& b : impl_->bodies) {
    if (!b || b->settings.isKinematic) continue;
    btRigidBody& rb = *b->rb;
    const btVector3 w = rb.getAngularVelocity();
    const float max = b->settings.maxAngularVelocity;
    // The solver can raise the spin above the limit, so it is cut back afterwards.
    if (w.length() > max) rb.setAngularVelocity(w * (max / w.length()));
    impl_->SyncRiders(*b);
  }
  // Must follow the simulation, as it uses up the contacts gathered there.
  impl_->BuildEvents();
}

const std::vector<PhysicsContact>& PhysicsWorld::Contacts() const { return impl_->events; }
// Hands the list over and leaves an empty one, so Contacts is empty until the next step.
std::vector<PhysicsContact> PhysicsWorld::TakeContacts() { return std::exchange(impl_->events, {}); }

bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                           bool hitTriggers, PhysicsHit* hit) const {
  auto hits = impl_->Rays(origin, direction, maxDistance, layerMask, hitTriggers, false);
  if (hits.empty()) return false;
  if (hit) *hit = hits.front();
  return true;
}

std::vector<PhysicsHit> PhysicsWorld::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                 int layerMask, bool hitTriggers) const {
  return impl_->Rays(origin, direction, maxDistance, layerMask, hitTriggers, true);
}

std::vector<PhysicsHit> PhysicsWorld::SphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction,
                                                    float maxDistance, int layerMask,
                                                    bool hitTriggers) const {
  // The radius is raised to the minimum for the shape, as in MakeShape, so a sweep with radius 0
  // acts almost like a ray.
  btSphereShape sphere(std::max(radius, kMinExtent));
  const btTransform start(btQuaternion::getIdentity(), ToBt(origin));
  return impl_->Sweep(sphere, start, origin, direction, maxDistance, radius, layerMask, hitTriggers);
}

std::vector<PhysicsHit> PhysicsWorld::CapsuleCastAll(glm::vec3 point1, glm::vec3 point2, float radius,
                                                     glm::vec3 direction, float maxDistance, int layerMask,
                                                     bool hitTriggers) const {
  const glm::vec3 axis = point2 - point1;
  const float len = glm::length(axis);
  const float r = std::max(radius, kMinExtent);
  // With both points practically equal there is no axis to divide by its length, and the capsule
  // is just a sphere.
  if (len < 1e-6f) return SphereCastAll(point1, radius, direction, maxDistance, layerMask, hitTriggers);
  // Bullet's capsule lies along y; turn y onto the segment.
  btCapsuleShape capsule(r, len);
  const glm::quat rot = FromTo(glm::vec3(0.0f, 1.0f, 0.0f), axis / len);
  const btTransform start(ToBt(rot), ToBt((point1 + point2) * 0.5f));
  // The capsule sits around the midpoint but hits are measured from point1, from which it reaches
  // len + r at most.
  return impl_->Sweep(capsule, start, point1, direction, maxDistance, len + r, layerMask, hitTriggers);
}

std::vector<PhysicsColliderId> PhysicsWorld::OverlapSphere(glm::vec3 centre, float radius, int layerMask,
                                                           bool hitTriggers) const {
  std::vector<PhysicsColliderId> out;
  if (!Finite(centre) || !std::isfinite(radius)) return out;
  const float r = std::max(radius, kMinExtent);
  btSphereShape sphere(r);
  const btTransform t(btQuaternion::getIdentity(), ToBt(centre));
  // The box around the sphere selects candidates by id, so the result is in order of creation; the
  // exact test then removes those that merely meet the box.
  for (const auto* c :
       impl_->Candidates(centre - glm::vec3(r), centre + glm::vec3(r), layerMask, hitTriggers)) {
    if (ShapesOverlap(&sphere, t, c->shape.get(), impl_->ShapeWorld(*c))) out.push_back(c->id);
  }
  return out;
}

// Counts the slots still in use, as destroyed bodies leave null entries behind.
int PhysicsWorld::BodyCount() const {
  return static_cast<int>(
      std::count_if(impl_->bodies.begin(), impl_->bodies.end(), [](auto& b) { return !!b; }));
}
int PhysicsWorld::ColliderCount() const {
  return static_cast<int>(
      std::count_if(impl_->colliders.begin(), impl_->colliders.end(), [](auto& c) { return !!c; }));
}

}  // namespace engine

#pragma once
// The floors of the query benches: a bare Bullet collision world of static boxes, queried the
// way an application on Bullet alone would query it (rayTest for the nearest hit,
// convexSweepTest with a callback that keeps every hit).
#include <btBulletCollisionCommon.h>

#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace bench {

class BareCollisionWorld {
 public:
  // Collision groups: the aim casts of a shot skip the targets, as the game turns their
  // colliders off for them.
  static constexpr int kTargets = 2;
  static constexpr int kOthers = 4;

  void AddBox(glm::vec3 at, glm::vec3 half, int group = kOthers) {
    shapes_.push_back(std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z)));
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shapes_.back().get());
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
    world_.addCollisionObject(o.get(), group, btBroadphaseProxy::AllFilter);
    objects_.push_back(std::move(o));
  }
  ~BareCollisionWorld() {
    for (auto& o : objects_) world_.removeCollisionObject(o.get());
  }

  // The nearest hit of a ray against the objects in `mask`; false when none.
  bool Ray(glm::vec3 from, glm::vec3 to, int mask, glm::vec3& point) {
    btCollisionWorld::ClosestRayResultCallback cb(ToBt(from), ToBt(to));
    cb.m_collisionFilterMask = mask;
    world_.rayTest(ToBt(from), ToBt(to), cb);
    if (!cb.hasHit()) return false;
    point = glm::vec3(cb.m_hitPointWorld.x(), cb.m_hitPointWorld.y(), cb.m_hitPointWorld.z());
    return true;
  }

  // Every object a capsule from p1 to p2 (radius r) touches when swept by `move`; the count.
  int CapsuleSweepAll(glm::vec3 p1, glm::vec3 p2, float r, glm::vec3 move) {
    const glm::vec3 axis = p2 - p1;
    const float len = glm::length(axis);
    btCapsuleShape capsule(r, len);
    const glm::vec3 y(0, 1, 0), a = axis / len;
    const glm::vec3 c = glm::cross(y, a);
    btQuaternion q(c.x, c.y, c.z, 1.0f + glm::dot(y, a));
    if (q.length2() < 1e-12f) q = btQuaternion(btVector3(1, 0, 0), SIMD_PI);
    q.normalize();
    const glm::vec3 mid = (p1 + p2) * 0.5f;
    const btTransform from(q, ToBt(mid)), to(q, ToBt(mid + move));
    All cb;
    world_.convexSweepTest(&capsule, from, to, cb);
    return cb.hits;
  }

 private:
  struct All : btCollisionWorld::ConvexResultCallback {
    int hits = 0;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult&, bool) override {
      ++hits;
      return m_closestHitFraction;  // keep the whole sweep: every object is asked
    }
  };
  static btVector3 ToBt(glm::vec3 v) { return btVector3(v.x, v.y, v.z); }

  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btCollisionWorld world_{&dispatcher_, &broadphase_, &config_};
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
};

}  // namespace bench

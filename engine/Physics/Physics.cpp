/*
 * Answers physics questions for callers by passing them to the world held in PhysicsSystem and
 * turning the raw results back into engine components. A query first syncs transforms through
 * Ready, then asks the world, then maps collider ids to Collider pointers, dropping ids that are
 * no longer registered. The single-hit and fixed-buffer sweeps are thin layers over the list
 * versions and rely on those lists being sorted nearest first. Settings go straight to the shared
 * system, which PhysicsSystem::Get creates when there is none.
 */
#include "engine/Physics/Physics.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/PhysicsSystem.h"
#include "engine/Physics/Rigidbody.h"

namespace engine {

namespace {

// Queries start here so that a transform moved since the last step is already in the world when
// the ray or shape is tested.
PhysicsSystem& Ready() {
  PhysicsSystem& s = PhysicsSystem::Get();
  s.SyncTransforms();
  return s;
}

// An explicit Collide or Ignore from the caller wins; the global flag is read at call time, so a
// change takes effect with the next query.
bool Triggers(const PhysicsSystem& s, QueryTriggerInteraction rule) {
  if (rule == QueryTriggerInteraction::UseGlobal) return s.queriesHitTriggers;
  return rule == QueryTriggerInteraction::Collide;
}

// Returns false and leaves `out` untouched when the id has no registered component, so a caller
// must check the result before reading the hit.
bool Convert(const PhysicsSystem& s, const PhysicsHit& h, RaycastHit& out) {
  Collider* c = s.ColliderById(h.collider);
  if (!c) return false;
  out.point = h.point;
  out.normal = h.normal;
  out.distance = h.distance;
  out.collider = Ref<Collider>(c);
  Rigidbody* rb = c->GetAttachedRigidbody();
  out.rigidbody = Ref<Rigidbody>(rb);
  // For a collider on a body this is the body's transform, which may belong to a parent object of
  // the one holding the collider.
  out.transform = Ref<Transform>(rb ? rb->GetTransform() : c->GetTransform());
  return true;
}

// Keeps the order of the input, so hits sorted by distance stay sorted even when some are dropped.
std::vector<RaycastHit> ConvertAll(const PhysicsSystem& s, const std::vector<PhysicsHit>& hits) {
  std::vector<RaycastHit> out;
  out.reserve(hits.size());
  for (const auto& h : hits) {
    RaycastHit r;
    if (Convert(s, h, r)) out.push_back(std::move(r));
  }
  return out;
}

// Expects hits sorted nearest first, so cutting the list keeps the closest. With 5 hits and room
// for 3, the first 3 are written and 3 is returned; entries past the count keep their old content.
int Fill(std::vector<RaycastHit>&& hits, std::span<RaycastHit> results) {
  const std::size_t n = std::min(hits.size(), results.size());
  for (std::size_t i = 0; i < n; ++i) results[i] = std::move(hits[i]);
  return static_cast<int>(n);
}

}  // namespace

bool Physics::GetQueriesHitTriggers() { return PhysicsSystem::Get().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { PhysicsSystem::Get().queriesHitTriggers = hit; }
glm::vec3 Physics::GetGravity() { return PhysicsSystem::Get().World().GetGravity(); }
void Physics::SetGravity(glm::vec3 g) { PhysicsSystem::Get().World().SetGravity(g); }
void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  // The world wraps layer numbers with & 31, so without this check layer 32 would silently change
  // layer 0.
  if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return;
  PhysicsSystem::Get().World().SetLayerCollision(layer1, layer2, !ignore);
}
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  // A layer outside 0 to 31 reads as not ignored, matching the setter, which stores nothing for
  // it.
  if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
  return !PhysicsSystem::Get().World().GetLayerCollision(layer1, layer2);
}
void Physics::SyncTransforms() { PhysicsSystem::Get().SyncTransforms(); }

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
  PhysicsSystem& s = Ready();
  PhysicsHit h;
  if (!s.World().Raycast(origin, direction, maxDistance, layerMask, Triggers(s, triggers), &h)) return false;
  return Convert(s, h, hit);
}

std::vector<RaycastHit> Physics::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
  PhysicsSystem& s = Ready();
  return ConvertAll(s,
                    s.World().RaycastAll(origin, direction, maxDistance, layerMask, Triggers(s, triggers)));
}

int Physics::RaycastNonAlloc(glm::vec3 origin, glm::vec3 direction, std::span<RaycastHit> results,
                             float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  // The complete sorted list is built first and then cut to the span, so the size of `results`
  // does not change which hits count as nearest.
  return Fill(RaycastAll(origin, direction, maxDistance, layerMask, triggers), results);
}

bool Physics::SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  auto hits = SphereCastAll(origin, radius, direction, maxDistance, layerMask, triggers);
  if (hits.empty()) return false;
  // The first entry is the nearest because the list is sorted by distance. On a miss `hit` keeps
  // whatever the caller had in it.
  hit = std::move(hits.front());
  return true;
}

std::vector<RaycastHit> Physics::SphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction,
                                               float maxDistance, int layerMask,
                                               QueryTriggerInteraction triggers) {
  PhysicsSystem& s = Ready();
  return ConvertAll(
      s, s.World().SphereCastAll(origin, radius, direction, maxDistance, layerMask, Triggers(s, triggers)));
}

bool Physics::CapsuleCast(glm::vec3 point1, glm::vec3 point2, float radius, glm::vec3 direction,
                          RaycastHit& hit, float maxDistance, int layerMask,
                          QueryTriggerInteraction triggers) {
  auto hits = CapsuleCastAll(point1, point2, radius, direction, maxDistance, layerMask, triggers);
  if (hits.empty()) return false;
  hit = std::move(hits.front());
  return true;
}

bool Physics::CapsuleCast(glm::vec3 point1, glm::vec3 point2, float radius, glm::vec3 direction,
                          float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  RaycastHit hit;
  return CapsuleCast(point1, point2, radius, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::CapsuleCastAll(glm::vec3 point1, glm::vec3 point2, float radius,
                                                glm::vec3 direction, float maxDistance, int layerMask,
                                                QueryTriggerInteraction triggers) {
  PhysicsSystem& s = Ready();
  return ConvertAll(s, s.World().CapsuleCastAll(point1, point2, radius, direction, maxDistance, layerMask,
                                                Triggers(s, triggers)));
}

int Physics::CapsuleCastNonAlloc(glm::vec3 point1, glm::vec3 point2, float radius, glm::vec3 direction,
                                 std::span<RaycastHit> results, float maxDistance, int layerMask,
                                 QueryTriggerInteraction triggers) {
  return Fill(CapsuleCastAll(point1, point2, radius, direction, maxDistance, layerMask, triggers), results);
}

// The pointers are plain and not owning, so they must not be kept beyond the life of the
// colliders.
std::vector<Collider*> Physics::OverlapSphere(glm::vec3 position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
  PhysicsSystem& s = Ready();
  std::vector<Collider*> out;
  for (auto id : s.World().OverlapSphere(position, radius, layerMask, Triggers(s, triggers)))
    if (Collider* c = s.ColliderById(id)) out.push_back(c);
  return out;
}

}  // namespace engine

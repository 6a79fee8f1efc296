#pragma once
// Queries against the application's physics world, and its global settings. Every query
// first brings the world in line with transform moves made since the last step, takes a
// maximum distance, a layer mask and a trigger rule, and skips disabled colliders.
//  - A ray that starts inside a collider does not hit that collider.
//  - Sweeps (sphere and capsule casts) report every collider they touch; a collider that
//    already overlaps the shape at the start is reported at distance 0 with the start point
//    (the sphere's centre, the capsule's first point) and the normal against the direction.
//  - Several hits come sorted by distance (ties in order of collider creation).
#include <concepts>
#include <glm/vec3.hpp>
#include <limits>
#include <span>
#include <vector>

#include "engine/Physics/PhysicsWorld.h"
#include "engine/Physics/RaycastHit.h"

namespace engine {

class Collider;

// Anything with a ray's origin and direction (the camera's rays among them).
template <class R>
concept RayLike = requires(const R& r) {
  { r.origin } -> std::convertible_to<glm::vec3>;
  { r.direction } -> std::convertible_to<glm::vec3>;
};

class Physics {
 public:
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr int AllLayers = ~0;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  // Whether queries see triggers when a call leaves it to the global rule (default true, or
  // the setting "physics.queriesHitTriggers").
  static bool GetQueriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  static glm::vec3 GetGravity();
  static void SetGravity(glm::vec3 g);
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
  // Pushes transform moves into the world (queries do this themselves).
  static void SyncTransforms();

  // Nearest hit.
  static bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  template <RayLike R>
  static bool Raycast(const R& ray, RaycastHit& hit, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
  }
  template <RayLike R>
  static bool Raycast(const R& ray, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
    return Raycast(glm::vec3(ray.origin), glm::vec3(ray.direction), maxDistance, layerMask, triggers);
  }

  static std::vector<RaycastHit> RaycastAll(
      glm::vec3 origin, glm::vec3 direction, float maxDistance = Infinity,
      int layerMask = DefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  template <RayLike R>
  static std::vector<RaycastHit> RaycastAll(
      const R& ray, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
    return RaycastAll(glm::vec3(ray.origin), glm::vec3(ray.direction), maxDistance, layerMask, triggers);
  }
  // Fills `results` with the nearest hits; returns how many were written.
  static int RaycastNonAlloc(glm::vec3 origin, glm::vec3 direction, std::span<RaycastHit> results,
                             float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  template <RayLike R>
  static int RaycastNonAlloc(const R& ray, std::span<RaycastHit> results, float maxDistance = Infinity,
                             int layerMask = DefaultRaycastLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
    return RaycastNonAlloc(ray.origin, ray.direction, results, maxDistance, layerMask, triggers);
  }

  static bool SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, RaycastHit& hit,
                         float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> SphereCastAll(
      glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance = Infinity,
      int layerMask = DefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  static bool CapsuleCast(glm::vec3 point1, glm::vec3 point2, float radius, glm::vec3 direction,
                          RaycastHit& hit, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool CapsuleCast(glm::vec3 point1, glm::vec3 point2, float radius, glm::vec3 direction,
                          float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> CapsuleCastAll(
      glm::vec3 point1, glm::vec3 point2, float radius, glm::vec3 direction, float maxDistance = Infinity,
      int layerMask = DefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static int CapsuleCastNonAlloc(glm::vec3 point1, glm::vec3 point2, float radius, glm::vec3 direction,
                                 std::span<RaycastHit> results, float maxDistance = Infinity,
                                 int layerMask = DefaultRaycastLayers,
                                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Colliders touching the sphere, in order of creation.
  static std::vector<Collider*> OverlapSphere(
      glm::vec3 position, float radius, int layerMask = AllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine

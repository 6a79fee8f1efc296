#pragma once
// A soft target that bursts into physics pieces with a splash on its first hit or death; it
// may hang on a human target's mount point and fall with it, and it plays its awake sound when
// play begins ("PLAY_TARGET_AWAKE_SOUND"). Lives on the fruit's template root from
// instantiation to destruction.
#include <unordered_map>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/Audio/AudioSource.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Rigidbody.h"
#include "game/targets/AnimationPlayer.h"

class ExplodingFruit : public AnimationPlayer {
 public:
  template <class V>
  void Visit(V& v) {
    v("destroyAfterSeconds", destroyAfterSeconds);
    v("defaultExplosionForce", defaultExplosionForce);
    v("splashEffect", splashEffect);
    v("extra_simple_c", extra_simple_c);
    v("ExtraCollider", ExtraCollider);
    v("ExtraBody", ExtraBody);
    v("goldCollison", goldCollison);
    v("AwakeSound", AwakeSound);
    v.Method("Deactivate", &ExplodingFruit::Deactivate);
  }

  void Awake() override;
  void OnDestroy() override;

  // Bursts once: pieces thrown along the carrier's forward with magnitude |force| (the default
  // force without one); the direction of `force` is not used.
  void Explode(std::optional<glm::vec3> force = std::nullopt);
  // The carrier died: the extra colliders switch on and the extra body falls.
  void FallDown();
  void PlayAwakeSound();
  // What the burst schedules; it changes nothing.
  void Deactivate() {}
  // The pieces back in place, the intact fruit shown again, burstable once more.
  void Reset();

  float destroyAfterSeconds = 4.0f;
  float defaultExplosionForce = 300.0f;
  engine::Ref<engine::GameObject> splashEffect;
  engine::Ref<engine::GameObject> partsOuterRoot;
  engine::Ref<engine::GameObject> partsInnerRoot;
  engine::Ref<engine::Transform> partsCommonRootTransform;
  std::vector<engine::Ref<engine::AudioSource>> splashSounds;
  bool hasExploded = false;
  std::unordered_map<engine::Ref<engine::Transform>, glm::vec3, engine::RefHash, engine::RefIdentityEq> origPositions;
  std::unordered_map<engine::Ref<engine::Transform>, glm::quat, engine::RefHash, engine::RefIdentityEq> origRotations;
  engine::Ref<engine::Collider> extra_simple_c;
  std::vector<engine::Ref<engine::Collider>> ExtraCollider;
  engine::Ref<engine::Rigidbody> ExtraBody;
  engine::Ref<engine::Transform> goldCollison;
  engine::Ref<engine::AudioSource> AwakeSound;

 protected:
  float hit(const ShootResult* sr, const ShootData* data, int life) override;
  float death(const ShootResult* sr, const ShootData* data) override;

 private:
  void Record(engine::Transform* root);
  // The pieces in the order they were recorded: the throws draw from the run's generator in it.
  std::vector<engine::Ref<engine::Transform>> pieces_;
};

#pragma once
// The behaviour of a bee hive target: any hit bursts the hive into physics pieces; its death
// also sends a swarm to the round's first living protected woman, who reacts when it arrives
// and is struck through the ordinary hit path 3 s later. Without a woman the swarm fades out
// where it is. Lives on the hive's template; its delays run on scaled game time and die with it.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Audio/AudioSource.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collider.h"
#include "game/targets/AnimationPlayer.h"

class TargetHoneyFlyingEffect : public AnimationPlayer {
 public:
  template <class V>
  void Visit(V& v) {
    v("defaultExplosionForce", defaultExplosionForce);
    v("SurroundEffect", SurroundEffect);
    v("HoneyAttackEffect", HoneyAttackEffect);
    v("ExplodeEffect", ExplodeEffect);
    v("AttackDisappear_long", AttackDisappear_long);
    v("AttackDisappear_short", AttackDisappear_short);
    v("BlockColliders", BlockColliders);
    v("FlyingSpeed", FlyingSpeed);
    v("BeeFlying", BeeFlying);
  }

  // The burst (once): pieces thrown along the hive's forward, spread up and sideways; `force`
  // adds to each push and its length is the push's size (defaultExplosionForce without it).
  void Explode(const glm::vec3* force = nullptr);
  void Explode(glm::vec3 force) { Explode(&force); }

  void Awake() override;
  void Start() override;
  void Update() override;

  float defaultExplosionForce = 300.0f;
  engine::Ref<engine::GameObject> SurroundEffect;
  engine::Ref<engine::GameObject> HoneyAttackEffect;  // template
  engine::Ref<engine::GameObject> ExplodeEffect;
  engine::Ref<engine::GameObject> AttackDisappear_long;   // template
  engine::Ref<engine::GameObject> AttackDisappear_short;  // template
  engine::Ref<engine::GameObject> partsOuterRoot;
  engine::Ref<engine::GameObject> partsInnerRoot;
  engine::Ref<engine::Transform> partsCommonRootTransform;
  std::vector<engine::Ref<engine::AudioSource>> splashSounds;
  bool hasExploded = false;
  // The burst pieces in hierarchy order (the order the burst draws their spread in).
  std::vector<std::pair<engine::Ref<engine::Transform>, glm::vec3>> origPositions;
  std::vector<std::pair<engine::Ref<engine::Transform>, glm::quat>> origRotations;
  std::vector<engine::Ref<engine::Collider>> BlockColliders;
  engine::Ref<engine::GameObject> honeyFlyingGo;
  glm::vec3 FlyingEndPos{0.0f};
  std::int32_t FlyingSpeed = 5;  // units per second
  bool Flying = false;
  engine::Ref<TargetObject> woman;
  std::int32_t curRound = 0;
  engine::Ref<engine::AudioSource> BeeFlying;

 protected:
  float hit(const ShootResult* sr, const ShootData* data, int life) override;
  float death(const ShootResult* sr, const ShootData* data) override;

 private:
  void FindFlyingEndPos(std::int32_t round);
  void PlayHitEffect(glm::vec3 point);
  engine::GameObject* PlayDisappearEffect();
  engine::GameObject* PlayDisappearAttachHead(engine::Transform* node);
  void StopSound();
  void StopSurroundEffect();
  void WomanDeadByBeeAttack();
  void HideExplodeEffect();
  void Arrived();
  bool WomanStands() const;
  // Stops the buzzing and destroys `effect` after `seconds`.
  void EndEffectLater(engine::GameObject* effect, float seconds);
};

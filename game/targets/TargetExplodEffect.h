#pragma once
// The behaviour of a human target (the protected woman and other people on the field): a path
// animation from an override controller, hit reactions with effects and a flashing shield,
// three ranks of cheering, the bee swarm's reaction, a ragdoll death that drops the fruit it
// carries, getting up again, and fireworks started from an animation event. Lives on the
// target's template; the body's animator sits on the ragdoll manager's object.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Animation/Animator.h"
#include "engine/Animation/AnimatorOverrideController.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/RagdollManager.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Render/Material.h"
#include "engine/Render/SkinnedMeshRenderer.h"
#include "game/targets/AnimationPlayer.h"

class TargetExplodEffect : public AnimationPlayer {
 public:
  enum class ObstacleAnimType : std::int32_t { Once = 0, Loop = 1, PingPong = 2 };
  enum class ObstacleAnimState : std::int32_t { none = 0, idle = 1, miss = 2, congraute = 3, low = 4, high = 5 };

  static constexpr const char* HIGH_ACTION = "highAction";
  static constexpr const char* LOW_ACTION = "lowAction";
  static constexpr const char* CONGRATULATE_ACTION = "congratulateAction";
  static constexpr const char* MISSING_ACTION = "missAction";
  static constexpr const char* BASE_ACTION = "baseAction";
  // Clip names of a target that moves along a path: it never plays reactions.
  static const std::vector<std::string>& MovingClipNames();

  template <class V>
  void Visit(V& v) {
    v("HitEffect", HitEffect);
    v("BreakEffect", BreakEffect);
    v("DeadEffect", DeadEffect);
    v("RootRigibody", RootRigibody);
    v("UnderShield", UnderShield);
    v("MaterialShield", MaterialShield);
    v("SpeedOnOff", SpeedOnOff);
    v("SpeedOffset", SpeedOffset);
    v("EffectZoffset", EffectZoffset);
    v("ShieldShowTime", ShieldShowTime);
    v("RagdollMgr", RagdollMgr);
    v("TargetMountGroup", TargetMountGroup);
    v("animType", animType);
    v("IsReborn", IsReborn);
    v("bodyUp", bodyUp);
    v("bodyDown", bodyDown);
    v("bodyLeft", bodyLeft);
    v("bodyRight", bodyRight);
    v("head", head);
    v("feet", feet);
    v("BeePos", BeePos);
    v("canMergeAnim", canMergeAnim);
    v("HappySounds", HappySounds);
    v("HitSound", HitSound);
    v("DeathSound", DeathSound);
    v("AnimMergeDuration", AnimMergeDuration);
    v("goKaleidoscope", goKaleidoscope);
    v("handheldObjPoint", handheldObjPoint);
    v("fireworksEffect", fireworksEffect);
  }

  // The node build's path animation: the animator runs `aoc`; a moving clip among its clips
  // switches reactions off. A null controller only records the type.
  void SetTargetOverrideAnim(engine::AnimatorOverrideController* aoc, std::int32_t aType);

  float MissAction() override { return 0.0f; }
  float CongratulateAction() override;
  float CongratulateClapAction() override;
  float CongratulateHighAction() override;
  // The bee swarm arrived: the reaction state machine stops and the "bee" trigger plays.
  void BeeAction();
  bool StopAnimation() override { return false; }
  bool PauseAnimation() override { return PauseAnimation(0.0f); }
  bool PauseAnimation(float factor) override;
  bool IsAnimPause() override;
  void OnChangeIdleState(bool isEnterIdle);
  // Fireworks at `goKaleidoscope`, removed 4 s later (the animation event's call).
  void PlayFireworksEffects();
  void CreateForceField();
  void DestroyForceField();
  engine::Animator* GetAnimator();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // --- fields (template ones first) ---
  engine::Ref<engine::GameObject> HitEffect, BreakEffect, DeadEffect;  // effect templates
  engine::Ref<engine::Rigidbody> RootRigibody;
  std::vector<engine::Ref<engine::GameObject>> UnderShield;
  engine::Ref<engine::Material> MaterialShield;
  float SpeedOnOff = 0.01f;         // shield alpha per second
  glm::vec4 SpeedOffset{0.0f};      // texture scroll per second: "_MainTex" xy, "_NormalMap" zw
  float EffectZoffset = 0.5f;       // hit effects stand this far before the hit point
  float ShieldShowTime = 0.3f;      // seconds at full alpha
  engine::Ref<engine::RagdollManager> RagdollMgr;
  engine::Color shieldColor{0, 0, 0, 0};
  bool hitHumanField = false;
  std::vector<engine::Ref<engine::SkinnedMeshRenderer>> mesh;
  std::int32_t i = 0;
  float shieldA = 0.0f;
  bool activ = false;
  glm::vec4 offset{0.0f};
  bool shieldColorUp = true;
  float showDeltaTime = 0.0f;
  std::vector<engine::Ref<engine::Transform>> TargetMountGroup;
  engine::Ref<engine::AnimatorOverrideController> overrideControl;
  engine::Ref<engine::Animator> anim;
  ObstacleAnimType animType = ObstacleAnimType::Once;
  bool animInverse = false;
  bool IsReborn = false;
  engine::Ref<engine::Transform> bodyUp, bodyDown, bodyLeft, bodyRight, head, feet;
  engine::Ref<engine::Transform> BeePos;
  ObstacleAnimState state = ObstacleAnimState::idle;
  bool canMergeAnim = true;
  float originAnimSpeed = 1.0f;
  std::vector<engine::Ref<engine::AudioSource>> HappySounds;
  engine::Ref<engine::AudioSource> HitSound, DeathSound;
  bool IsDead = false;
  bool IsAttackedByBee = false;
  float AnimMergeDuration = 0.3f;
  float AnimMergeDeltaTime = 0.0f;
  bool IsAnimMerge = false;
  std::string preTriger;
  engine::Ref<engine::GameObject> goKaleidoscope;
  engine::Ref<engine::GameObject> handheldObjPoint;
  engine::Ref<engine::GameObject> fireworksEffect;  // template

 protected:
  float hit(const ShootResult* sr, const ShootData* data, int life) override;
  float death(const ShootResult* sr, const ShootData* data) override;

 private:
  // The trigger after resetting the previous one.
  void SetReaction(ObstacleAnimState next, const char* trigger);
  // A cheer of `rank` (1 clap, 2 congratulate, 3 high); refused (0) while a reaction of the
  // same or a higher rank plays, and for moving, dead or bee-struck bodies.
  float Cheer(int rank, ObstacleAnimState next, const char* trigger);
  void PlayHitEffect(engine::GameObject* effect, glm::vec3 point);
  void WriteShield();
  void ShieldStep(float dt);
  void AnimationStep(float dt);
  void DropCarried();
  void OnRagdollHit();
  void OnRagdollLast();
  void OnRagdollStartGetUp();

  bool ragdollHooked_ = false;
};

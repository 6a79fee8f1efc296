#pragma once
// The behaviour of a breakable prop (brick, plank, ice, oil barrel, balloon): an intact model
// whose bodies stay kinematic until a linked prop opens them, and a hidden set of pieces that
// are shown and thrown when the prop is shot to death, knocked by a contact handler or caught
// in a blast. Explosive props set off a blast of their own instead of opening their list.
// Lives on the prop's template from instantiation; listens to the two prop events while it
// exists.
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/Audio/AudioSource.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Rigidbody.h"
#include "game/targets/AnimationPlayer.h"
#include "game/targets/PropEvents.h"

class TargetObject;

class PhysicPlayBreakCtrl : public AnimationPlayer {
 public:
  enum class PhysicElementType : std::int32_t { Brick = 0, Wood = 1, Ice = 2, Oil = 3, Balloon = 4 };

  template <class V>
  void Visit(V& v) {
    v("elementType", elementType);
    v("explosionForce", explosionForce);
    v("explosionRandom", explosionRandom);
    v("displayTime", displayTime);
    v("effect", effect);
    v("mAudioSource", mAudioSource);
    v("model", model);
    v("partsModel", partsModel);
    v("boomPower", boomPower);
    v("boomRange", boomRange);
    v("poundSpeed", poundSpeed);
    v("fallOffHeight", fallOffHeight);
    v("isGroundBreak", isGroundBreak);
    v("isInsulator", isInsulator);
    v("rollSoundTime", rollSoundTime);
  }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Breaks the prop from outside (contact handlers: the contact's point and normal; a blast
  // chain: zeros). Scores, breaks along the direction, then blasts (either boom value
  // non-zero) or opens its list, and hides the target `displayTime` s later. A prop already
  // broken (its model hidden) is left alone.
  void DeathTarget(glm::vec3 point, glm::vec3 direction);
  // Breaks along the forward axis of the target's (or its parent's, at most grandparent's)
  // data node. `sr` is not used beyond choosing that path.
  void Crushing(const ShootResult* sr);
  // Death effect, then the pieces are shown where the model stood and pushed along
  // `direction` with a spread; `point` is not used.
  void Crushing(glm::vec3 point, glm::vec3 direction);
  // Break sound, break effect at the model's first child, model hidden.
  void DeathEffect();
  // The first model body's position, else the prop's own.
  glm::vec3 GetModelRigiPos() const;
  // The score step: the first hit zone of the target's controller is looked up and nothing
  // is added (the shot that kills a prop is scored by the battle already).
  void AddScore(TargetObject* target);
  // A copy of `prefab` whose delayed-stop effect, if any, plays at `position` (world).
  void PlayEffect(engine::GameObject* prefab, glm::vec3 position) { PlayEffectCopy(prefab, position); }
  static void PlayEffectCopy(engine::GameObject* prefab, glm::vec3 position);
  // The current round's targets from the target's manager; empty without a manager.
  std::vector<TargetObject*> GetRoundTargets() const;

  void OnOpenRigibody(PropEvents::IdList ids);
  void OnBoomDestroy(glm::vec3 centre, float range, float power);

  bool IsExplosive() const { return boomPower > 0.0f && boomRange > 0.0f; }
  // The intact model is still shown: not yet broken or exploded.
  bool IsIntact() const;
  // The model is shown in the scene (intact, and its target not hidden).
  bool ModelShown() const;
  // An open list names this prop's row (an empty list names every prop); false without a target.
  bool IsNamedIn(const PropEvents::IdList& ids) const;
  // The target's open list; empty without a target.
  PropEvents::IdList OpenList() const;

  PhysicElementType elementType = PhysicElementType::Brick;
  float explosionForce = 300.0f;
  float explosionRandom = 0.5f;
  float displayTime = 2.0f;
  engine::Ref<engine::GameObject> effect;
  engine::Ref<engine::AudioSource> mAudioSource;
  engine::Ref<engine::GameObject> model;
  engine::Ref<engine::GameObject> partsModel;
  std::vector<engine::Ref<engine::Transform>> parts;
  std::vector<engine::Ref<engine::Rigidbody>> mModelRigis;
  float boomPower = 0.0f;
  float boomRange = 0.0f;
  float poundSpeed = 0.0f;
  float fallOffHeight = 0.0f;
  bool isGroundBreak = true;
  bool isInsulator = false;
  float rollSoundTime = 0.0f;
  bool isSelfBoom = false;

 protected:
  float hit(const ShootResult* sr, const ShootData* data, int life) override;
  float death(const ShootResult* sr, const ShootData* data) override;

 private:
  // The pieces shown at the model's first child (when the model has children); false when
  // there are none to move.
  bool ShowParts();
  // Gravity on, kinematic off, velocities zeroed; mesh colliders made convex.
  static void FreeBody(engine::Transform* piece);
  bool LiveRealTarget() const;
};

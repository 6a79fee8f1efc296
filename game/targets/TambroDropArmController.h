#pragma once
// A figure holding a gun whose arms and hands come off when shot: the hit part disappears and a
// loose copy of it, from its own template under "Prefabs/Targets/", is thrown off by physics and
// removed 3 s later; that side's arm animator stops. A hit on the gun counts as the right hand.
// Parts are matched by the names of the collider objects. Lives on the figure's template root.
#include <string>

#include "engine/Animation/Animator.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collider.h"
#include "game/targets/AnimationPlayer.h"

class TambroDropArmController : public AnimationPlayer {
 public:
  template <class V>
  void Visit(V& v) {
    v("ExplosionForce", ExplosionForce);
    v("displayTime", displayTime);
    v("dropLeftArmCol", dropLeftArmCol);
    v("dropLeftHandCol", dropLeftHandCol);
    v("dropRightArmCol", dropRightArmCol);
    v("dropRightHandCol", dropRightHandCol);
    v("gunHitCol", gunHitCol);
    v("leftArmPrefab", leftArmPrefab);
    v("leftHandPrefab", leftHandPrefab);
    v("rightArmPrefab", rightArmPrefab);
    v("rightHandPrefab", rightHandPrefab);
  }

  // Set-up: the gun collider on; the arm animators from the arm colliders' objects.
  void Awake() override;
  // The collider is one of the droppable parts or the gun (by object name): the arrow hides
  // there instead of leaving a scar.
  bool IsHitDropPart(const engine::Collider* col) const;
  // A loose copy of template `partsName` at the node's world placement, thrown off along the
  // figure's forward and destroyed 3 s later. Nothing for a name with no template; a name that
  // is not a single file name under the targets' folder is refused with an error.
  void DropPartOfBody(const std::string& partsName, engine::Transform* partsTran);

  float ExplosionForce = 200.0f;
  float displayTime = 2.0f;
  engine::Ref<engine::Collider> dropLeftArmCol;
  engine::Ref<engine::Collider> dropLeftHandCol;
  engine::Ref<engine::Collider> dropRightArmCol;
  engine::Ref<engine::Collider> dropRightHandCol;
  engine::Ref<engine::Collider> gunHitCol;
  engine::Ref<engine::Animator> mLeftArmAnim;
  engine::Ref<engine::Animator> mRightArmAnim;
  std::string leftArmPrefab, leftHandPrefab, rightArmPrefab, rightHandPrefab;

 protected:
  float hit(const ShootResult* sr, const ShootData* data, int life) override;

 private:
  // Drops the part of that collider (only while its object is still active when `onlyActive`)
  // and, with `hide`, deactivates its object.
  void Drop(const engine::Collider* col, const std::string& partsName, bool onlyActive, bool hide);
};

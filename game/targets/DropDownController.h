#pragma once
// A breakable model of an outer shell and inner pieces: crushes when hit, killed or when it
// lands on the "Ground" layer; a landing after a crush changes nothing. Lives on the target's
// template root.
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/Audio/AudioSource.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "game/targets/AnimationPlayer.h"

class DropDownController : public AnimationPlayer {
 public:
  template <class V>
  void Visit(V& v) {
    v("partsOuterRoot", partsOuterRoot);
    v("partsInnerRoot", partsInnerRoot);
    v("explosionForce", explosionForce);
    v("dropDownSound", dropDownSound);
    v("displayTime", displayTime);
    v("hidePartOuterAndChild", hidePartOuterAndChild);
  }

  // First frame: the pieces (direct children of the inner root) and their local placement.
  void Start() override;
  void OnCollisionEnter(const engine::Collision& c) override;
  void Crushing();

  engine::Ref<engine::GameObject> partsOuterRoot;
  engine::Ref<engine::GameObject> partsInnerRoot;
  std::unordered_map<engine::Ref<engine::Transform>, glm::vec3, engine::RefHash, engine::RefIdentityEq> mOrigPositions;
  std::unordered_map<engine::Ref<engine::Transform>, glm::quat, engine::RefHash, engine::RefIdentityEq> mOrigRotations;
  float explosionForce = 200.0f;
  bool mIsOnGround = false;
  engine::Ref<engine::AudioSource> dropDownSound;
  float displayTime = 2.0f;
  bool hidePartOuterAndChild = true;

 protected:
  float hit(const ShootResult* sr, const ShootData* data, int life) override;
  float death(const ShootResult* sr, const ShootData* data) override;

 private:
  void PlayDropSound();
  std::vector<engine::Ref<engine::Transform>> pieces_;  // in recording order
};

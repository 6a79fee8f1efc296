/*
 * Swaps an intact outer shell for loose inner pieces and throws them. Start records the pieces,
 * and Crushing later opens and pushes those that have a rigid body. Hits, deaths and ground
 * contacts all lead to Crushing, which sets mIsOnGround so that a later contact is ignored.
 */
#include "game/targets/DropDownController.h"

#include <glm/geometric.hpp>

#include "engine/Physics/Collider.h"
#include "engine/Physics/Collision.h"
#include "engine/Physics/LayerMask.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Reflect/ComponentFactory.h"
#include "game/targets/TargetChunks.h"

BOLTMERE_REGISTER_COMPONENT_BASE(DropDownController, "DropDownController", AnimationPlayer)

void DropDownController::Start() {
  engine::GameObject* inner = partsInnerRoot.Get();
  // Without an inner root the piece list stays empty, and a crush only plays the sound and changes
  // the shell.
  if (!inner) return;
  engine::Transform* root = inner->GetTransform();
  for (int i = 0; i < root->GetChildCount(); ++i) {
    engine::Transform* piece = root->GetChild(i);
    engine::Ref<engine::Transform> ref(piece);
    mOrigPositions[ref] = piece->GetLocalPosition();
    mOrigRotations[ref] = piece->GetLocalRotation();
    pieces_.push_back(ref);
  }
}

float DropDownController::hit(const ShootResult*, const ShootData*, int) {
  Crushing();
  return displayTime;
}

float DropDownController::death(const ShootResult*, const ShootData*) {
  Crushing();
  return displayTime;
}

void DropDownController::PlayDropSound() {
  if (!targetpieces::SoundOn()) return;
  if (engine::AudioSource* s = dropDownSound.Get()) s->Play();
}

void DropDownController::Crushing() {
  PlayDropSound();
  // Set by every crush, in the air too, because OnCollisionEnter uses it to tell whether the break
  // has already happened.
  mIsOnGround = true;
  if (engine::GameObject* outer = partsOuterRoot.Get()) {
    if (hidePartOuterAndChild)
      outer->SetActive(false);
    else
      targetpieces::SwitchOffOwnModel(outer);
  }
  engine::GameObject* inner = partsInnerRoot.Get();
  if (inner) inner->SetActive(true);
  engine::Transform* ref = targetpieces::ModelRoot(GetTargetObj());
  // Without a model root the throw directions come from this object's own transform.
  if (!ref) ref = GetTransform();
  const glm::vec3 f = ref->GetForward(), u = ref->GetUp(), r = ref->GetRight();
  const glm::vec3 innerUp = inner ? inner->GetTransform()->GetUp() : u;
  for (const auto& handle : pieces_) {
    engine::Transform* piece = handle.Get();
    if (!piece) continue;
    engine::GameObject* go = piece->GetGameObject();
    engine::Rigidbody* body = go->GetComponent<engine::Rigidbody>();
    if (!body) continue;
    if (auto* c = go->GetComponent<engine::Collider>()) c->SetEnabled(true);
    targetpieces::OpenBody(body, true, true);
    const glm::vec3 d = targetpieces::Spread(f, u, r, 0.2f, 0.5f, 0.5f);
    body->AddForce(d * explosionForce);
    // The torque axis is perpendicular to both the inner root's up and the throw, so a piece
    // tumbles along its path: up (0,1,0) and d (0,0,1) give (1,0,0). It is not scaled by
    // explosionForce, and a throw parallel to up gives no spin.
    body->AddTorque(glm::cross(innerUp, d));
  }
}

void DropDownController::OnCollisionEnter(const engine::Collision& c) {
  const engine::GameObject* other = c.GetGameObject();
  if (mIsOnGround || !other || other->GetLayer() != engine::LayerMask::NameToLayer("Ground")) return;
  PlayDropSound();
  Crushing();
}

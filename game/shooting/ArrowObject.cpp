/*
 * Flies one arrow from the bow to its end point, reports hits on the way and settles the impact.
 * Shoot aims the arrow and starts coUpdateBezierMove, which moves it each frame, passes due
 * results to their targets, then calls tryPhysicalCollision and hands the arrival to the shot
 * camera. PlayHitAnimation is a separate step that attaches the arrow to final_to and shows the
 * scar. ResetParent and ReadyOnAnimation bring a flown arrow back to its starting state.
 */
#include "game/shooting/ArrowObject.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/Core/Log.h"
#include "engine/Core/Math.h"
#include "engine/Core/Time.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Core/Awaitables.h"
#include "game/data/ShootData.h"
#include "game/shooting/ArrowScar.h"
#include "game/shooting/BattleRig.h"
#include "game/shooting/MagicNum.h"
#include "game/targets/TargetManager.h"
#include "game/targets/TambroDropArmController.h"
#include "game/targets/TargetObject.h"
#include "game/targets/destruction.h"

BOLTMERE_REGISTER_COMPONENT(ArrowObject, "ArrowObject")

namespace {
using EnvMaterials = ArrowObject::EnvMaterials;
using HitObjectType = ArrowObject::HitObjectType;

bool IsHardSurface(EnvMaterials m) {
  return m == EnvMaterials::rock || m == EnvMaterials::metal || m == EnvMaterials::concrete;
}
}  // namespace

void ArrowObject::Awake() {
  m_trans = GetTransform();
  bRef = true;
}

void ArrowObject::Shoot(std::shared_ptr<ShootData> data, std::shared_ptr<TargetManager> targetMgr, float velocity,
                        LocalMoveCamera* local) {
  if (!data) return;
  arrowSpeed = velocity;
  engine::Transform* t = GetTransform();
  const glm::vec3 dir = data->fireDirectDestPos - data->firePos;
  // A zero direction can't be normalized, so the arrow then keeps its heading.
  if (glm::dot(dir, dir) > 0.0f) t->SetForward(glm::normalize(dir));
  mCam = local;
  t->LookAt(data->fireDirectDestPos);
  // Remembered before the flight detaches the arrow; ResetParent needs it to put the arrow back.
  m_parent = t->GetParent();
  GetGameObject()->SetActive(true);
  if (GetGameObject()->GetActiveInHierarchy())
    flight = StartCoroutine(coUpdateBezierMove(std::move(data), std::move(targetMgr)));
}

// Position follows the share of totalTime that has passed, on a straight line: 0.25 s into a
// totalTime of 0.5 s is halfway. Hits follow their own hitTime, and the end follows data->hitTime.
// The shared pointers keep the shot and the target manager alive across the waits.
engine::Routine ArrowObject::coUpdateBezierMove(std::shared_ptr<ShootData> data,
                                                std::shared_ptr<TargetManager> targetMgr) {
  engine::Transform* t = GetTransform();
  const glm::vec3 startPos = data->firePos;
  // A ground shot whose curve stays low lands at the aim point, not at the wind's.
  const glm::vec3 endPos = data->controlPos.z <= 200.0f && data->targetType == HitObjectType::Ground
                               ? data->fireDirectDestPos
                               : data->fireDestPos;
  t->SetPosition(startPos);
  t->SetParent(nullptr, true);
  const float start = engine::Time::GetTime();
  const float fly_t = data->hitTime;
  // CreateArrow switched off both the collider and its object. The object may come on here, but
  // the collider itself stays disabled until tryPhysicalCollision.
  if (engine::MeshCollider* c = m_mcollider.Get())
    c->GetGameObject()->SetActive(ArrowScar::IsArrowWeapon(data->weaponId));
  std::size_t index = 0;
  const std::size_t count = data->listResults.size();
  co_await engine::NextFrame{};

  for (;;) {
    const float elapsed = engine::Time::GetTime() - start;
    // A shot with no flight time is already at its end.
    const float a = data->totalTime > 0.0f ? std::clamp(elapsed / data->totalTime, 0.0f, 1.0f) : 1.0f;
    glm::vec3 p = startPos + (endPos - startPos) * a;
    if (final_to) {
      // Stops the head, not the centre, at the end point. With endPos.z 70 and the head 0.5 ahead,
      // a centre at 69.8 would put the head at 70.3, so the centre is set back to 69.5.
      const glm::vec3 head = t->GetRotation() * getHeadDiffPosFromCenter();
      if (p.z + head.z >= endPos.z) p = endPos - head;
    }
    // Turns only while moving forward in z; after the step back above, LookAt would spin the arrow
    // round.
    if (p.z > t->GetPosition().z) t->LookAt(p);
    t->SetPosition(p);

    if (index < count) {
      // At most one result is handled per frame, in list order, so a later entry waits for the
      // earlier ones even when its own time has come.
      const std::shared_ptr<ShootResult> hit = data->listResults[index];
      if (!hit || elapsed >= hit->hitTime) {
        // A hit whose target is gone (or an empty entry) is skipped, so the shot still arrives.
        TargetObject* to = hit && targetMgr ? targetMgr->FindObject(data->round, hit->id) : nullptr;
        if (to) {
          to->MultiOnCollider(*data, *hit, static_cast<std::int32_t>(index));
          if (index == 0 && data->containPenetrative && !data->containUnPenetrative)
            if (LocalMoveCamera* cam = mCam.Get()) cam->CloseUpShot(glm::vec3(-5.0f, 2.0f, -10.0f), *data);
        }
        ++index;
      }
    }

    // Both conditions are needed: three results falling due together take three frames, and the
    // arrival waits for the last of them.
    if (elapsed > fly_t && index >= count) {
      tryPhysicalCollision(data->targetMat, data->targetType, data->getHited(), endPos);
      if (LocalMoveCamera* cam = mCam.Get()) cam->OnCollision(final_to.Get(), this, data, targetMgr.get());
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

void ArrowObject::playArrowFlight() {
  engine::Animation* anim = m_aniShape.Get();
  if (!anim) return;
  if (engine::AnimationState* s = anim->GetState("Arrow_Rotate")) s->speed = MagicNum::ARROW_FLIGHT_ROTATE_SPEED;
  anim->Play("Arrow_Rotate");
}

void ArrowObject::PlayHitAnimation(const ShootData* data) {
  if (engine::Animation* anim = m_aniShape.Get()) {
    anim->Stop("Arrow_Rotate");
    anim->Play("Hit");
  }
  // Stays null when data is null, so the return below also guards the later use of data->weaponId.
  const ShootResult* last = data ? data->getFinalHitTarget().get() : nullptr;
  TargetObject* target = final_to.Get();
  if (!last || !target) return;
  target->attachArrow(this, last->hitCollider.Get());
  if (ArrowScar* s = scar.Get()) s->ChangeChildLayer();
  // A struck limb that drops off, or a target that hides scars at the moment of the hit: the
  // arrow goes instead of leaving a scar.
  const TambroDropArmController* limbs = target->GetTambroDrop();
  const destruction* crate = target->GetHiddenDestruction();
  if ((limbs && limbs->IsHitDropPart(last->hitCollider.Get())) || (crate && crate->HiddenScarInTheMomentOfHit)) {
    GetGameObject()->SetActive(false);
    return;
  }
  if (ArrowScar* s = scar.Get()) s->showScar(last->hitRealPos, last->hitNormal, data->weaponId);
}

void ArrowObject::tryPhysicalCollision(EnvMaterials hitted, HitObjectType objType, bool hitRealTarget,
                                       glm::vec3 endPos) {
  engine::Transform* t = GetTransform();
  // Puts the head exactly on endPos by moving the centre back by the rotated head offset.
  t->SetPosition(endPos - t->GetRotation() * getHeadDiffPosFromCenter());
  engine::GameObject* model = m_objShape.Get();
  if (hitRealTarget) {
    // Shifts the model by half the tail offset: with the tail node at z 0.4 it moves by -0.2 on a
    // real hit and by +0.2 on a hard surface.
    if (model) model->GetTransform()->SetLocalPosition(-getHeadTailDiffPosFromCenter() / 2.0f);
    return;
  }
  const bool solid = objType == HitObjectType::Ground || objType == HitObjectType::Wall || objType == HitObjectType::Target;
  if (!solid || !IsHardSurface(hitted)) return;
  if (model) model->GetTransform()->SetLocalPosition(getHeadTailDiffPosFromCenter() / 2.0f);
  if (engine::MeshCollider* c = m_mcollider.Get()) c->SetEnabled(true);
  if (engine::Rigidbody* body = m_rigid.Get()) {
    body->SetUseGravity(true);
    body->SetIsKinematic(false);
    // Pushes along world +z whatever the arrow's heading, far more gently against a target than
    // against ground or wall.
    const float force = objType == HitObjectType::Target ? 50.0f : 1000.0f;
    body->AddForce(glm::vec3(0.0f, 0.0f, force), engine::ForceMode::Force);
  }
}

void ArrowObject::ResetParent() {
  engine::Transform* t = GetTransform();
  // Having a parent means the arrow was not detached by a flight or is attached elsewhere, so it
  // is left alone and stays active.
  if (t->GetParent()) return;
  if (engine::Transform* p = m_parent.Get()) t->SetParent(p, true);
  GetGameObject()->SetActive(false);
}

void ArrowObject::keepTrans() {
  bPos = GetTransform()->GetPosition();
  bRotation = GetTransform()->GetEulerAngles();
}

void ArrowObject::restoreTrans() {
  // bRef is set in Awake; before that the kept pose is not applied.
  if (!bRef) return;
  GetTransform()->SetPosition(bPos);
  GetTransform()->SetEulerAngles(bRotation);
}

void ArrowObject::stopArrowEffect(ArrowState state) {
  if (bRef && arrowFx) arrowFx->stopArrowFx(state);
}

void ArrowObject::ReadyOnAnimation() {
  engine::Animation* anim = m_aniShape.Get();
  if (!anim) return;
  anim->Stop("Arrow_Rotate");
  anim->Stop("Hit");
  anim->Rewind();
  // Applies the rewound pose at once; stopping alone would leave the model as the last clip posed
  // it.
  anim->Sample();
}

// Offset in the arrow's own space, so callers rotate it before using it in the world. Without a
// head node it is zero, and the centre then stands in for the head.
glm::vec3 ArrowObject::getHeadDiffPosFromCenter() const {
  const engine::Transform* head = m_transHeader.Get();
  return head ? GetTransform()->InverseTransformPoint(head->GetPosition()) : glm::vec3(0.0f);
}

glm::vec3 ArrowObject::getHeadTailDiffPosFromCenter() const {
  const engine::Transform* tail = m_transHeaderTail.Get();
  return m_transHeader && tail ? GetTransform()->InverseTransformPoint(tail->GetPosition()) : glm::vec3(0.0f);
}

// Looks an entry up without advancing the flight; null can mean past the end or an empty entry.
std::shared_ptr<ShootResult> ArrowObject::getNextHitTarget(std::size_t index, const ShootData* data) {
  if (!data || index >= data->listResults.size()) return nullptr;
  return data->listResults[index];
}

std::int32_t ArrowObject::finalViewAttribute() const {
  const TargetObject* to = final_to.Get();
  return to ? to->viewAttribute() : 0;
}

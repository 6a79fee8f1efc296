/*
 * Turns a shown model into thrown pieces and passes the break on to other props over the event
 * bus. Start gathers the model's bodies and the pieces; after that a break arrives as a shot
 * (death), a contact (DeathTarget) or another prop's blast (OnBoomDestroy). Every path that breaks
 * the prop goes through DeathEffect, which hides the model, and the hidden model is the shared
 * mark of a broken prop that the guards test. Broadcasts run nested inside the breaking call, so
 * the model has to be hidden before the prop announces its own break.
 */
#include "game/targets/PhysicPlayBreakCtrl.h"

#include <glm/geometric.hpp>

#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/MeshCollider.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Reflect/EnumNames.h"
#include "engine/Resources/Instantiate.h"
#include "game/data/PlayerInfo.h"
#include "game/targets/DelayDisable.h"
#include "game/targets/PropMovers.h"
#include "game/targets/TargetController.h"
#include "game/targets/TargetData.h"
#include "game/targets/TargetManager.h"
#include "game/targets/TargetObject.h"
#include "game/targets/TargetMediator.h"

BOLTMERE_REGISTER_COMPONENT_BASE(PhysicPlayBreakCtrl, "PhysicPlayBreakCtrl", AnimationPlayer)
using ElementType = PhysicPlayBreakCtrl::PhysicElementType;
BOLTMERE_REGISTER_ENUM(ElementType, {{"Brick", ElementType::Brick},
                                     {"Wood", ElementType::Wood},
                                     {"Ice", ElementType::Ice},
                                     {"Oil", ElementType::Oil},
                                     {"Balloon", ElementType::Balloon}})

namespace {

constexpr float kBlastPieceForce = 50.0f;  // change of velocity of a blasted piece, whatever the power
constexpr float kBlastPieceLift = 10.0f;   // upward modifier of that push

}  // namespace

void PhysicPlayBreakCtrl::Awake() {
  PropEvents::ListenOpen(PropEvents::OpenHandler(this, &PhysicPlayBreakCtrl::OnOpenRigibody));
  PropEvents::ListenBoom(PropEvents::BoomHandler(this, &PhysicPlayBreakCtrl::OnBoomDestroy));
}

void PhysicPlayBreakCtrl::OnDestroy() {
  // Built from the same object and method as in Awake: the pair has to match for the bus to find
  // the entry to remove.
  PropEvents::UnlistenOpen(PropEvents::OpenHandler(this, &PhysicPlayBreakCtrl::OnOpenRigibody));
  PropEvents::UnlistenBoom(PropEvents::BoomHandler(this, &PhysicPlayBreakCtrl::OnBoomDestroy));
}

void PhysicPlayBreakCtrl::Start() {
  if (!model) {
    engine::Log::Error("model=null");
    engine::Log::Error("mModelRigis=null");
  } else {
    mModelRigis.clear();
    for (engine::Rigidbody* body : model->GetComponentsInChildren<engine::Rigidbody>(false))
      mModelRigis.emplace_back(body);
  }
  // Pieces are collected only from a parts node that has children, and the node then stays hidden
  // until ShowParts. If `parts` stays empty, a blast throws the model's bodies instead of breaking
  // the prop.
  if (engine::GameObject* pm = partsModel.Get(); pm && pm->ChildObjectCount() > 0) {
    parts.clear();
    engine::Transform* t = pm->GetTransform();
    for (int i = 0; i < t->GetChildCount(); ++i) parts.emplace_back(t->GetChild(i));
    pm->SetActive(false);
  }
}

// Tests the model's own flag, so a prop under a hidden parent still counts as intact; ModelShown
// needs the parents active as well.
bool PhysicPlayBreakCtrl::IsIntact() const { return model && model->GetActiveSelf(); }

bool PhysicPlayBreakCtrl::LiveRealTarget() const {
  const TargetObject* target = GetTargetObj();
  return target && !target->IsDead() && target->isRealTarget;
}

bool PhysicPlayBreakCtrl::ModelShown() const { return model && model->GetActiveInHierarchy(); }

PropEvents::IdList PhysicPlayBreakCtrl::OpenList() const {
  const TargetObject* target = GetTargetObj();
  const TargetData* data = target ? target->m_shape.Get() : nullptr;
  return data ? data->openRigiBody : PropEvents::IdList{};
}

bool PhysicPlayBreakCtrl::IsNamedIn(const PropEvents::IdList& ids) const {
  const TargetObject* target = GetTargetObj();
  const TargetData* data = target ? target->m_shape.Get() : nullptr;
  return data && PropEvents::Names(ids, data->targetDataID);
}

float PhysicPlayBreakCtrl::hit(const ShootResult*, const ShootData*, int) { return displayTime; }

float PhysicPlayBreakCtrl::death(const ShootResult* sr, const ShootData*) {
  AddScore(GetTargetObj());
  if (IsExplosive()) {
    // Marked first, so that this prop's own blast listener passes over the blast.
    isSelfBoom = true;
    // Read before DeathEffect hides the model. An explosive prop that is shot shows no pieces: its
    // effect plays and the blast goes out.
    const glm::vec3 centre = GetModelRigiPos();
    DeathEffect();
    PropEvents::BroadcastBoom(centre, boomRange, boomPower);
  } else {
    Crushing(sr);
    // Sent after Crushing has hidden the model, so this prop's own open handler stops at
    // ModelShown. An empty list, which is also what a target without data gives, opens every
    // listening prop.
    PropEvents::BroadcastOpen(OpenList());
  }
  return displayTime;
}

void PhysicPlayBreakCtrl::DeathTarget(glm::vec3 point, glm::vec3 direction) {
  // Two handlers of one prop (or a handler after a blast) must not break it twice: a second
  // break would throw the pieces again, set off a second blast and hide the target twice.
  if (!IsIntact()) return;
  TargetObject* target = GetTargetObj();
  AddScore(target);
  const glm::vec3 centre = GetModelRigiPos();
  Crushing(point, direction);
  // One non-zero value is enough here, while IsExplosive needs both above zero. With power 5 and
  // range 0 the blast is still sent: no prop is nearer than 0, yet a live prop that hears it opens
  // them all before it measures. isSelfBoom is not set on this path; the hidden model keeps this
  // prop's own listener out.
  if (boomPower != 0.0f || boomRange != 0.0f)
    PropEvents::BroadcastBoom(centre, boomRange, boomPower);
  else
    PropEvents::BroadcastOpen(OpenList());
  if (target) target->DestroyTargetDelay(displayTime);
}

void PhysicPlayBreakCtrl::Crushing(const ShootResult*) {
  const TargetObject* target = GetTargetObj();
  // The data node of the target, its parent's, or its grandparent's (never higher).
  const TargetObject* owner = target;
  // A target without a parent stays on itself; one with a longer line of parents stops at the
  // second. If the node reached has no data, the prop's own forward axis gives the direction.
  for (int up = 0; owner && owner->FatherObj && up < 2; ++up) owner = owner->FatherObj.Get();
  const TargetData* data = owner ? owner->m_shape.Get() : nullptr;
  const engine::Transform* t = data ? data->GetTransform() : GetTransform();
  Crushing(glm::vec3(0.0f), t->GetForward());
}

bool PhysicPlayBreakCtrl::ShowParts() {
  engine::GameObject* pm = partsModel.Get();
  if (!pm) return false;
  // The pieces take the current local pose of the model's first child, so they follow a child that
  // has moved since the start.
  if (engine::GameObject* m = model.Get(); m && m->GetTransform()->GetChildCount() > 0) {
    const engine::Transform* first = m->GetTransform()->GetChild(0);
    pm->GetTransform()->SetLocalPosition(first->GetLocalPosition());
    pm->GetTransform()->SetLocalRotation(first->GetLocalRotation());
  }
  pm->SetActive(true);
  return !parts.empty();
}

void PhysicPlayBreakCtrl::FreeBody(engine::Transform* piece) {
  engine::GameObject* go = piece->GetGameObject();
  if (auto* mesh = go->GetComponent<engine::MeshCollider>()) mesh->SetConvex(true);
  if (auto* body = go->GetComponent<engine::Rigidbody>()) {
    // The body is made dynamic and its velocities are cleared before the caller adds a push, so
    // each piece starts from rest.
    body->SetUseGravity(true);
    body->SetIsKinematic(false);
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
  }
}

void PhysicPlayBreakCtrl::Crushing(glm::vec3, glm::vec3 direction) {
  DeathEffect();
  if (!ShowParts()) return;
  const engine::Transform* self = GetTransform();
  const glm::vec3 up = self->GetUp(), forward = self->GetForward(), right = self->GetRight();
  for (const auto& ref : parts) {
    engine::Transform* piece = ref.Get();
    if (!piece) continue;
    FreeBody(piece);
    const float r1 = engine::Random::Range(-explosionRandom, explosionRandom);
    const float r2 = engine::Random::Range(-explosionRandom, explosionRandom);
    // Spread is added across the main axis when the direction lies nearly along +x, +y or +z. With
    // the defaults 0.5 and 300, a direction of (0, 0, 1) gives an impulse of 300 along z plus up
    // to 150 either way along the prop's up and right axes. Other directions are used unchanged,
    // and the zero direction of a blast chain gives no push, so the pieces just drop.
    glm::vec3 d = direction;
    if (direction.x > 0.95f)
      d += up * r1 + forward * r2;
    else if (direction.y > 0.95f)
      d += forward * r1 + right * r2;
    else if (direction.z > 0.95f)
      d += up * r1 + right * r2;
    if (auto* body = piece->GetGameObject()->GetComponent<engine::Rigidbody>())
      body->AddForce(d * explosionForce, engine::ForceMode::Impulse);
  }
}

void PhysicPlayBreakCtrl::DeathEffect() {
  if (engine::AudioSource* source = mAudioSource.Get()) source->Play();
  if (engine::GameObject* fx = effect.Get()) {
    if (DelayDisable* delay = fx->GetComponentInChildren<DelayDisable>(false)) {
      glm::vec3 at(0.0f);
      if (engine::GameObject* m = model.Get(); m && m->GetTransform()->GetChildCount() > 0)
        at = m->GetTransform()->GetChild(0)->GetLocalPosition();
      delay->PlayEff(at, nullptr, true);
    }
  }
  // Hidden last, once the child's position has been read for the effect; from here on IsIntact and
  // ModelShown are false.
  if (engine::GameObject* m = model.Get()) m->SetActive(false);
}

glm::vec3 PhysicPlayBreakCtrl::GetModelRigiPos() const {
  if (!mModelRigis.empty())
    if (const engine::Rigidbody* body = mModelRigis.front().Get()) return body->GetTransform()->GetPosition();
  return GetTransform()->GetPosition();
}

void PhysicPlayBreakCtrl::AddScore(TargetObject* target) {
  // The first zone is where a prop's score would come from; breaking adds none of it, since
  // the shot that breaks a prop is scored by the battle and knock-on breaks score nothing.
  const kelvo::TargetController* ctrl = target ? target->targetCtrl.Get() : nullptr;
  (void)ctrl;
}

void PhysicPlayBreakCtrl::PlayEffectCopy(engine::GameObject* prefab, glm::vec3 position) {
  if (!prefab) return;
  if (engine::GameObject* copy = engine::Instantiate(prefab))
    if (DelayDisable* delay = copy->GetComponent<DelayDisable>()) delay->PlayEff(position, nullptr, false);
}

std::vector<TargetObject*> PhysicPlayBreakCtrl::GetRoundTargets() const {
  const TargetObject* target = GetTargetObj();
  TargetManager* manager = target ? target->GetTargetMgr() : nullptr;
  if (!manager) return {};
  TargetMediator* mediator = manager->mediator;
  const PlayerInfo* player = mediator ? mediator->CurPlayer() : nullptr;
  // Round 0 is asked for when there is no mediator or no current player.
  return manager->GetRoundTargets(player ? player->curRound : 0);
}

void PhysicPlayBreakCtrl::OnOpenRigibody(PropEvents::IdList ids) {
  // A broken prop is passed over because its model is hidden. A prop that is already open gets the
  // same settings written again.
  if (!IsNamedIn(ids) || !ModelShown() || mModelRigis.empty()) return;
  for (const auto& ref : mModelRigis) {
    engine::Rigidbody* body = ref.Get();
    if (!body) continue;
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
    engine::GameObject* go = body->GetGameObject();
    if (auto* collider = go->GetComponent<engine::Collider>()) collider->SetEnabled(true);
    if (auto* mover = go->GetComponent<PhysicPlayParabolaCtrl>()) mover->IsRiseUp = true;
  }
}

void PhysicPlayBreakCtrl::OnBoomDestroy(glm::vec3 centre, float range, float power) {
  // The test for a shown model also ends a chain: a prop that has blasted is hidden and does not
  // answer the blasts it set off.
  if (isSelfBoom || !LiveRealTarget() || !ModelShown()) return;
  // The first prop a blast reaches opens them all, whatever the lists say.
  PropEvents::BroadcastOpenAll();
  // The open-all has run to its end by now, so the listening props' bodies are no longer kinematic
  // when forces are added below. It precedes this test, so a live prop out of range sends it too.
  // At range 3, a prop 2.9 away is caught and one exactly 3 away is spared.
  if (!(glm::distance(GetModelRigiPos(), centre) < range)) return;
  if (IsExplosive()) {
    DeathTarget(glm::vec3(0.0f), glm::vec3(0.0f));  // a chain: this one blasts in turn
    return;
  }
  if (parts.empty()) {
    // Nothing to break into: the intact bodies are thrown and the target lives on.
    for (const auto& ref : mModelRigis) {
      if (engine::Rigidbody* body = ref.Get()) {
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
        body->AddExplosionForce(power, centre, range);
      }
    }
    return;
  }
  TargetObject* target = GetTargetObj();
  AddScore(target);
  // No null test is needed, since LiveRealTarget is false without a target. The hiding is
  // scheduled before ShowParts, so it happens even if that ends the method early.
  target->DestroyTargetDelay(displayTime);
  DeathEffect();
  if (!ShowParts()) return;
  for (const auto& ref : parts) {
    engine::Transform* piece = ref.Get();
    if (!piece) continue;
    FreeBody(piece);
    if (auto* body = piece->GetGameObject()->GetComponent<engine::Rigidbody>())
      body->AddExplosionForce(kBlastPieceForce, centre, range, kBlastPieceLift,
                              engine::ForceMode::VelocityChange);
  }
}

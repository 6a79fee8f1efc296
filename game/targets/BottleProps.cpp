/*
 * Plays a physics-driven bottle: its whole model is hidden and loose pieces are shown and pushed
 * apart. Destruction comes by three paths: a shot ends in death, a fall is reported by the
 * collision handler through KilledByDropDown, and a blast arrives as a broadcast in OnBoomDestroy.
 * mIsOnGround tells a fall from a shot, and death, DeathEffect and Crushing all read it, so it has
 * to be set before the kill. Start collects the pieces that the later steps push.
 */
#include "game/targets/BottleProps.h"

#include <string>

#include <glm/geometric.hpp>

#include "engine/Core/Random.h"
#include "engine/Physics/Collision.h"
#include "engine/Physics/LayerMask.h"
#include "engine/Physics/MeshCollider.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Render/Camera.h"
#include "game/core/Vanto/UIBaseController.h"
#include "game/core/LayerHooks.h"
#include "game/targets/TargetHooks.h"
#include "game/data/PlayerInfo.h"
#include "game/data/ShootData.h"
#include "game/loading/SoundManager.h"
#include "game/targets/DelayDisable.h"
#include "game/targets/PropEvents.h"
#include "game/targets/PropMovers.h"
#include "game/targets/TargetController.h"
#include "game/targets/TargetData.h"
#include "game/targets/TargetObject.h"
#include "game/targets/TargetMediator.h"

BOLTMERE_REGISTER_COMPONENT_BASE(PhysicPlayBottleCtrl, "PhysicPlayBottleCtrl", AnimationPlayer)
BOLTMERE_REGISTER_COMPONENT(PhysicPlayBottleCollusionHandler, "PhysicPlayBottleCollusionHandler")

namespace {

constexpr glm::vec3 kUp(0.0f, 1.0f, 0.0f);
constexpr glm::vec3 kLeft(-1.0f, 0.0f, 0.0f);
constexpr float kBlastPieceForce = 50.0f;   // velocity change of a blasted piece
constexpr float kBlastPieceUpward = 10.0f;  // upward modifier of that push

// A piece handed to physics: convex collider switched on, falling, at rest.
engine::Rigidbody* ReleasePiece(engine::Transform* piece) {
  engine::GameObject* go = piece->GetGameObject();
  if (engine::Collider* c = go->GetComponent<engine::Collider>()) {
    // Rigid-body solvers generally do not support concave meshes on moving bodies, so the mesh is
    // made convex before its collider is enabled and the body stops being kinematic.
    if (auto* mesh = dynamic_cast<engine::MeshCollider*>(c)) mesh->SetConvex(true);
    c->SetEnabled(true);
  }
  engine::Rigidbody* rb = go->GetComponent<engine::Rigidbody>();
  // A piece without a body still has its collider enabled but cannot be pushed; callers skip it on
  // null.
  if (!rb) return nullptr;
  rb->SetUseGravity(true);
  rb->SetIsKinematic(false);
  // Speeds are cleared once the body is dynamic, so the push that the caller adds next starts from
  // rest.
  rb->SetVelocity(glm::vec3(0.0f));
  rb->SetAngularVelocity(glm::vec3(0.0f));
  return rb;
}

void PlayIfSoundOn(engine::AudioSource* source) {
  if (source && KT::Sound::SoundManager::Instance().IsSoundOn()) source->Play();
}

// The normalised vector, or zero for a zero vector (a hit at the model centre pushes no way).
glm::vec3 SafeNormalize(glm::vec3 v) {
  const float len = glm::length(v);
  return len > 0.0f ? v / len : glm::vec3(0.0f);
}

}  // namespace

void PhysicPlayBottleCtrl::Awake() {
  PropEvents::ListenOpen(PropEvents::OpenHandler(this, &PhysicPlayBottleCtrl::OnOpenRigibody));
  PropEvents::ListenBoom(PropEvents::BoomHandler(this, &PhysicPlayBottleCtrl::OnBoomDestroy));
  listening_ = true;
}

void PhysicPlayBottleCtrl::OnDestroy() {
  if (!listening_) return;
  // The handlers are built again from the same object and method as in Awake, and that pair is
  // what identifies the subscription to remove; both places must change together.
  PropEvents::UnlistenOpen(PropEvents::OpenHandler(this, &PhysicPlayBottleCtrl::OnOpenRigibody));
  PropEvents::UnlistenBoom(PropEvents::BoomHandler(this, &PhysicPlayBottleCtrl::OnBoomDestroy));
  listening_ = false;
}

void PhysicPlayBottleCtrl::Start() {
  if (engine::GameObject* fx = hitEffect.Get()) mHitEffect = fx->GetComponent<DelayDisable>();
  if (engine::GameObject* m = model.Get()) mModelRigi = m->GetComponentInChildren<engine::Rigidbody>(false);
  if (engine::GameObject* p = partsModel.Get(); p && p->GetTransform()->GetChildCount() > 0) {
    // The list is cleared before it is filled, so running this again does not enter a piece twice.
    // The pieces are then hidden through their parent until the bottle breaks.
    parts.clear();
    engine::Transform* t = p->GetTransform();
    for (int i = 0; i < t->GetChildCount(); ++i) parts.emplace_back(t->GetChild(i));
    p->SetActive(false);
  }
}

float PhysicPlayBottleCtrl::hit(const ShootResult*, const ShootData*, int) { return displayTime; }

float PhysicPlayBottleCtrl::death(const ShootResult* sr, const ShootData*) {
  TargetObject* target = GetTargetObj();
  // A fall has no shot result, so Crushing gets null, and the points and the end-of-match call are
  // made here. The shot branch adds no score of its own.
  if (mIsOnGround) {
    Crushing(nullptr);
    AddScore(target);
    if (TargetMediator* m = target ? target->mediator() : nullptr) m->MatchEndForBottle();
  } else {
    const TargetData* shape = target ? target->m_shape.Get() : nullptr;
    // Goes to every listening bottle; those whose id the list names are let go in OnOpenRigibody.
    // Without shape data the list is empty.
    PropEvents::BroadcastOpen(shape ? shape->openRigiBody : PropEvents::IdList{});
    Crushing(sr);
  }
  return displayTime;
}

void PhysicPlayBottleCtrl::KilledByDropDown() {
  // Set before the kill so that death takes its ground branch when the target plays it, and so
  // that further ground contacts are ignored by the collision handler.
  mIsOnGround = true;
  TargetObject* target = GetTargetObj();
  if (!target || target->IsDead()) return;
  TargetMediator* m = target->mediator();
  PlayerInfo* player = m ? m->CurPlayer() : nullptr;
  // Without a mediator or a current player, the round stored on the target itself stands in for
  // the player's.
  target->Killed(0, player ? player->curRound : target->mShootRound, target->Life());
}

void PhysicPlayBottleCtrl::DeathEffect() {
  if (!mIsOnGround) {
    PlayIfSoundOn(shootSound.Get());
    if (DelayDisable* fx = mHitEffect.Get()) fx->PlayEff(glm::vec3(0.0f), nullptr, true);
  } else {
    PlayIfSoundOn(dropDownSound.Get());
  }
  // Hiding the model also makes Reacts answer false, so later open or boom broadcasts pass this
  // bottle by, even if its target does not count as dead yet.
  if (engine::GameObject* m = model.Get()) m->SetActive(false);
}

void PhysicPlayBottleCtrl::Crushing(const ShootResult* sr) {
  DeathEffect();
  engine::GameObject* p = partsModel.Get();
  if (!p) return;
  engine::GameObject* m = model.Get();
  if (engine::Rigidbody* body = mModelRigi.Get(); m && body && m->GetTransform()->GetChildCount() > 0) {
    // The body may have moved or tipped since the start, so the pieces take over its pose. The
    // values are local ones, which match in the world only while both parents share the same
    // space.
    p->GetTransform()->SetLocalPosition(body->GetTransform()->GetLocalPosition());
    p->GetTransform()->SetLocalRotation(body->GetTransform()->GetLocalRotation());
  }
  // The pieces are activated before the loop below, since forces have no effect on bodies that are
  // not being simulated.
  p->SetActive(true);
  if (parts.empty()) return;

  TargetObject* target = GetTargetObj();
  engine::Transform* own = target && target->m_trans ? target->m_trans.Get() : GetTransform();
  const glm::vec3 forward = own->GetForward();
  const glm::vec3 right = own->GetRight();
  for (const auto& ref : parts) {
    engine::Transform* piece = ref.Get();
    if (!piece) continue;
    engine::Rigidbody* rb = ReleasePiece(piece);
    if (!rb) continue;
    glm::vec3 d;
    if (mIsOnGround) {
      // A fallen bottle spills mostly sideways: 0.1 to 0.3 up, as much as 0.8 to either side, and
      // no forward part.
      d = kUp * engine::Random::Range(0.1f, 0.3f) + kLeft * engine::Random::Range(-0.8f, 0.8f);
      ExplosionForce = dropForce;
      // The push uses force mode, which divides by mass, so doubling dropMass halves the speed
      // that a piece gains.
      rb->SetMass(dropMass);
    } else if (isCanned && sr) {
      const glm::vec3 centre =
          target && target->ModelCenter ? target->ModelCenter->GetPosition() : own->GetPosition();
      // Pushes away from the hit point whatever its distance: a centre at (0, 1, 0) hit at (0, 1,
      // -0.1) gives the direction (0, 0, 1), which is scaled by cannedRealExploreRate and added to
      // forward.
      d = forward + SafeNormalize(centre - sr->hitRealPos) * cannedRealExploreRate +
          kUp * engine::Random::Range(cannedMinUp, cannedMaxUp);
    } else {
      // A canned bottle that breaks without a shot result also takes this general spread.
      d = forward + kUp * engine::Random::Range(0.2f, 0.5f) + kLeft * engine::Random::Range(-0.5f, 0.5f);
    }
    rb->AddForce(d * ExplosionForce, engine::ForceMode::Force);
    rb->AddTorque(forward * engine::Random::Range(-100.0f, 100.0f));
    rb->AddTorque(right * engine::Random::Range(-100.0f, 100.0f));
  }
}

void PhysicPlayBottleCtrl::AddScore(TargetObject* target) {
  kelvo::TargetController* ctrl = target ? target->targetCtrl.Get() : nullptr;
  if (!ctrl || ctrl->colliders.empty()) return;
  // The first collider's score stands for the whole bottle; a value below 1 gives neither points
  // nor a popup.
  const int score = ctrl->colliders.front().score;
  if (score < 1) return;
  // The points are added before the popup is built, so the early returns below can cost the popup
  // or its placing but not the score.
  CallHook(&TargetHooks::addScore, score);

  std::string text = "+";
  text += std::to_string(score);
  TargetHooks* hooks = FindHooks<TargetHooks>();
  engine::GameObject* popup = hooks && hooks->scoreText ? hooks->scoreText(text) : nullptr;
  if (!popup) return;
  if (Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance())
    if (engine::RectTransform* layer = ui->GetLayerTransform(Vanto::UILayer::Popup))
      popup->GetTransform()->SetParent(layer, false);
  TargetMediator* m = target->mediator();
  engine::Camera* eye = m ? m->ShooterEyeCamera() : nullptr;
  if (!eye) return;
  // The body is preferred over this object's own position, because physics can carry it away from
  // where the bottle was placed.
  const glm::vec3 at = mModelRigi ? mModelRigi->GetTransform()->GetPosition() : GetTransform()->GetPosition();
  const glm::vec3 screen = eye->WorldToScreenPoint(at);
  // The z of a screen point is the distance from the camera, so it is replaced by 0 and only x and
  // y place the popup.
  popup->GetTransform()->SetPosition(glm::vec3(screen.x, screen.y, 0.0f));
}

bool PhysicPlayBottleCtrl::Reacts(const TargetObject* target) const {
  const engine::GameObject* m = model.Get();
  return target && !target->IsDead() && m && m->GetActiveInHierarchy();
}

void PhysicPlayBottleCtrl::OnOpenRigibody(std::vector<std::int32_t> ids) {
  TargetObject* target = GetTargetObj();
  if (!Reacts(target)) return;
  const TargetData* shape = target->m_shape.Get();
  // The id compared is the shape's targetDataID when there is shape data, and the table row's ID
  // otherwise.
  if (!PropEvents::Names(ids, shape ? shape->targetDataID : target->row().ID)) return;
  engine::Rigidbody* body = mModelRigi.Get();
  if (!body) return;
  // The body stops being kinematic and gets gravity and a collider, so it can fall; reaching the
  // Ground layer then leads to KilledByDropDown.
  body->SetIsKinematic(false);
  body->SetUseGravity(true);
  engine::GameObject* go = body->GetGameObject();
  if (engine::Collider* c = go->GetComponent<engine::Collider>()) c->SetEnabled(true);
  if (PhysicPlayParabolaCtrl* fly = go->GetComponent<PhysicPlayParabolaCtrl>()) fly->IsRiseUp = true;
}

void PhysicPlayBottleCtrl::OnBoomDestroy(glm::vec3 centre, float range, float) {
  TargetObject* target = GetTargetObj();
  if (!Reacts(target) || !target->isRealTarget) return;
  // Sent before the range test, so a live real target outside the blast still triggers the release
  // of the others.
  PropEvents::BroadcastOpenAll();
  const glm::vec3 at = mModelRigi ? mModelRigi->GetTransform()->GetPosition() : GetTransform()->GetPosition();
  // A distance equal to the range is outside: with a range of 5, 4.9 is hit and 5.0 is not. A NaN
  // distance is turned away too.
  if (!(glm::length(at - centre) < range)) return;
  AddScore(target);
  // This path does not go through death, so it adds the score itself and asks for the target's
  // removal after displayTime, which leaves the pieces time to be seen.
  target->DestroyTargetDelay(displayTime);
  DeathEffect();
  engine::GameObject* p = partsModel.Get();
  if (!p) return;
  p->SetActive(true);
  // The blast is a velocity change, which ignores mass, so heavy and light pieces at the same spot
  // gain the same speed, unlike those pushed in Crushing.
  for (const auto& ref : parts)
    if (engine::Transform* piece = ref.Get())
      if (engine::Rigidbody* rb = ReleasePiece(piece))
        rb->AddExplosionForce(kBlastPieceForce, centre, range, kBlastPieceUpward, engine::ForceMode::VelocityChange);
}

void PhysicPlayBottleCollusionHandler::OnCollisionEnter(const engine::Collision& c) {
  PhysicPlayBottleCtrl* bottle = bottleCtrl.Get();
  // Once a fall has been reported the flag is set, so a bottle that bounces or rolls on is not
  // killed again.
  if (!bottle || bottle->mIsOnGround || !c.gameObject) return;
  if (c.gameObject->GetLayer() != engine::LayerMask::NameToLayer("Ground")) return;
  bottle->KilledByDropDown();
}

// The shooter's release: the shot resolution it owns, run against the battle's targets, and
// the hand-off of the resolved shot to the projectile and the shot camera.
#include <memory>

#include "engine/Core/Awaitables.h"
#include "game/core/Messenger.h"
#include "game/core/kelvo/ContrastTest.h"
#include "game/shooting/AimController.h"
#include "game/shooting/BattleRig.h"
#include "game/shooting/Bow.h"
#include "game/shooting/LocalMoveCamera.h"

#include "game/data/PlayerInfo.h"
#include "game/data/ShootData.h"
#include "game/loading/EquipPrefabLoader.h"
#include "game/shooting/ArmController.h"
#include "game/shooting/FingerDetect.h"
#include "game/shooting/Shooter.h"
#include "game/shooting/ShootView.h"
#include "game/shooting/ShotResolver.h"
#include "game/targets/ExplodingFruit.h"
#include "game/targets/TargetManager.h"

// Out of line: the resolver's type is complete only here.
Shooter::Shooter() = default;
Shooter::~Shooter() = default;

// Returns an owning pointer, so a caller that keeps the result also keeps the manager alive. It
// can be null, and callers must test it before use.
std::shared_ptr<TargetManager> Shooter::Targets() const {
  if (BaseShootView* view = baseView.Get())
    if (view->targetMgr) return view->targetMgr;
  return TargetManager::Instance(nullptr);
}

// Arguments are taken by value because the body is suspended while the shot resolves, after the
// caller's own objects may be gone. Run one shot at a time: a second call would rewrite the same
// resolver and firingTargets under the first.
engine::Routine Shooter::Fire(glm::vec3 fireStartPos, Global::WeaponType weaponType,
                              engine::Action<std::shared_ptr<ShootData>> postFire) {
  // Cleared by the battle mediator once the shot's bullet is counted.
  bulletFlying = true;
  // Built on the first shot and reused; the inputs below are set again on each call, since player,
  // targets and camera can change between shots.
  if (!resolver) {
    resolver = std::make_unique<ShotResolver<TargetManager>>();
    // A shot through a bursting fruit is followed as a fruit hit.
    resolver->isFruit = [](const TargetObject& t) { return dynamic_cast<ExplodingFruit*>(t.aniPlayer.Get()) != nullptr; };
  }
  // The resolver gets only a raw pointer, so this member must own the manager until the awaited
  // routine ends.
  firingTargets = Targets();
  ShotResolver<TargetManager>& r = *resolver;
  r.targetMgr = firingTargets.get();
  r.player = mCurPlayer;
  r.eye = eyeCamera ? eyeCamera->GetTransform() : nullptr;
  r.windFrame = GetTransform()->GetParent();
  r.bezierMaxY = bezierMaxY;
  r.bezierMinY = bezierMinY;
  r.bezierMaxZ = bezierMaxZ;
  r.bezierMinZ = bezierMinZ;
  const float speed = armCtrl ? armCtrl->bulletSpeed : 0.0f;
  engine::Routine shot = r.Fire(fireStartPos, weaponType, speed, std::move(postFire));
  co_await std::move(shot);
}

LocalMoveCamera* Shooter::TrackCamera() const {
  engine::Transform* t = camTrack.Get();
  return t ? t->GetGameObject()->GetComponent<LocalMoveCamera>() : nullptr;
}

// A null shot stops here, which lets BowShootAnim and lookAtTarget dereference data without a
// test.
void Shooter::PostFire(std::shared_ptr<ShootData> data) {
  if (!data) return;
  StartCoroutine(BowShootAnim(data));
  if (mCurPlayer && mCurPlayer->weaponType() == static_cast<std::int32_t>(Global::WeaponType::Riflt) &&
      !kelvo::ContrastTest::fastShooting())
    if (auto targets = Targets()) targets->PauseRoundAnim(mCurPlayer->curRound);
}

// Holds the arrow that was on the bow at release, so keepTrans and restoreTrans act on the same
// one across the waits; it is fetched again afterwards in case it has gone.
engine::Routine Shooter::BowShootAnim(std::shared_ptr<ShootData> data) {
  engine::Ref<ArrowObject> arrow = bowCtrl ? bowCtrl->arrowObj : nullptr;
  if (ArrowObject* a = arrow.Get()) a->keepTrans();
  if (ArmController* arm = armCtrl.Get()) {
    arm->PlayFireSound();
    arm->OnShootGo(*data, Aim());
  }
  // Sent before the waits below, so listeners must not count on the shot's hits being complete
  // yet.
  Messenger::Send<Events::ShootGo>(data);
  // The fire step runs over the release frame and at most two more: after three ends of
  // frame and one frame more the shot's hits are complete.
  co_await engine::EndOfFrame{};
  co_await engine::EndOfFrame{};
  co_await engine::EndOfFrame{};
  co_await engine::NextFrame{};
  if (crosshairCtrl)
    crosshairCtrl->PlayAnim(data->weaponType == Global::WeaponType::Shotgun && data->getHited() ? Bow_Anim::hit
                                                                                                 : Bow_Anim::shoot);
  if (ArrowObject* a = arrow.Get()) a->restoreTrans();
  lookAtTarget(std::move(data));
}

void Shooter::lookAtTarget(std::shared_ptr<ShootData> data) {
  const bool fast = kelvo::ContrastTest::fastShooting();
  PlayerInfo* p = mCurPlayer;
  const auto weapon = static_cast<Global::WeaponType>(p ? p->weaponType() : 0);
  // With three arrows, curArrow 2 gives 2 + 1 == 3, so the last one is followed even in fast mode;
  // outside fast mode follow starts out true.
  bool follow = (p && p->curArrow() + 1 == p->initedArrowCnt) || !fast;
  const std::shared_ptr<TargetManager> targets = Targets();
  ArrowObject* arrow = bowCtrl ? bowCtrl->arrowObj.Get() : nullptr;
  TargetObject* to = nullptr;
  if (const std::shared_ptr<ShootResult> last = p ? p->getFinalShoot() : nullptr) {
    to = targets ? targets->FindObject(p->curRound, last->id) : nullptr;
    if (arrow) {
      arrow->final_to = to;
      arrow->targetPos = last->hitRealPos;
    }
    // The last Condition entry is the score to reach: with 50 there, 42 scored and 8 for this hit,
    // the shot is followed. The empty test must come first because back() needs an element.
    const BaseShootView* view = baseView.Get();
    if (view && !view->proChallengData.Condition.empty() &&
        last->hitScore + p->curScore >= view->proChallengData.Condition.back())
      follow = true;
  }
  // These two overrides come after the checks above, so they win over a last arrow or a reached
  // score. A target can only veto following, not turn it on.
  if (weapon == Global::WeaponType::Shotgun) follow = false;
  if (to && to->targetCtrl && to->targetCtrl->TcType != kelvo::TargetController::ObstacleType::None)
    follow = follow && to->targetCtrl->CameraFollow;
  // The rifle ignores follow altogether; its hits alone decide.
  const bool takeover = weapon == Global::WeaponType::Riflt ? CheckDropTarget(*data) : follow;

  LocalMoveCamera* track = TrackCamera();
  if (takeover) {
    if (eyeCamera) eyeCamera->SetEnabled(false);
    if (gunCamera) gunCamera->SetEnabled(false);
    if (engine::Camera* cam = track ? track->curCamera() : nullptr) {
      cam->SetEnabled(true);
      cam->fieldOfView = original_Fov;
    }
    if (targets && p) targets->PauseRoundAnim(p->curRound);
  }
  if (!arrowFxMgr) arrowFxMgr = std::make_shared<ArrowEffectManager>();
  engine::Transform* head = nullptr;
  TargetObject* finalTo = nullptr;
  // final_to is written above and read here, after Shoot. With no arrow, head and finalTo stay
  // null and the camera is still told of the shot.
  if (arrow) {
    arrow->arrowFx = arrowFxMgr;
    arrow->playArrowFlight();
    arrow->Shoot(data, targets, p ? p->ArrowSpeed() : 0.0f, track);
    head = arrow->m_transHeader.Get();
    finalTo = arrow->final_to.Get();
    arrowFxMgr->playArrowFx(ArrowState::fly, head, data->fireDestPos);
  }
  // The last argument can be true without a takeover: a rifle shot outside fast mode that hits an
  // attackable target passes true while the eye camera stays enabled.
  if (track)
    track->OnTrackEx(data, head, targets.get(), finalTo,
                     takeover || (!fast && weapon != Global::WeaponType::Shotgun));
}

// One matching hit settles the answer. Null results and colliders with no known target are
// skipped, so an empty result list gives true, as does having no manager.
bool Shooter::CheckDropTarget(const ShootData& shootData) const {
  const std::shared_ptr<TargetManager> targets = Targets();
  if (!targets) return true;
  const std::int32_t round = mCurPlayer ? mCurPlayer->curRound : 0;
  for (const auto& r : shootData.listResults) {
    TargetObject* t = r ? targets->foundTarget(round, r->hitCollider.Get()) : nullptr;
    if (t && t->isRealTarget && t->targetCtrl &&
        t->targetCtrl->promptType == kelvo::TargetController::TargetPromptType::CanAttack)
      return false;
  }
  return true;
}

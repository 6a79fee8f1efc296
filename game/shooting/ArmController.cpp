/*
 * Plays the arm's part of a shot on one of two paths: UsesAnimatorModel sends the call to armView,
 * otherwise named clips run on _anim. Preparing clears isIdle and the battle reset sets it again;
 * in between, Update must not bring back the resting clip. The show-off at battle start is a chain
 * of delayed calls ending in IsFinishShowGun, which also holds Update back. Creating an arm writes
 * its tuning into the shared GamePredata, so the arm created last sets the values.
 */
#include "game/shooting/ArmController.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/Animation/AnimationState.h"
#include "engine/Audio/AudioClip.h"
#include "engine/Core/Log.h"
#include "engine/Effects/ParticleSystem.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Reflect/EnumNames.h"
#include "engine/Resources/Instantiate.h"
#include "game/core/Messenger.h"
#include "game/core/OrrinAnimUtility.h"
#include "game/core/kelvo/ContrastTest.h"
#include "game/core/kelvo/Game.h"
#include "game/data/DataManager.h"
#include "game/data/GamePredata.h"
#include "game/data/Player.h"
#include "game/data/ShootData.h"
#include "game/data/TableData.h"
#include "game/loading/SoundController.h"
#include "game/loading/SoundManager.h"
#include "game/shooting/StaticObjectManager.h"
#include "game/shooting/GunShellController.h"
#include "game/data/PlayerInfo.h"
#include "game/shooting/ShootView.h"
#include "game/shooting/Shooter.h"

BOLTMERE_REGISTER_COMPONENT(ArmController, "ArmController")

namespace {
// The registration is a side effect of initialising this constant; its value is never used for
// anything, and Awake names it only to count as a use.
const bool kPartTypeNames = engine::EnumNames::Register<ArmController::WeaponPartType>(
    {{"Scope", ArmController::WeaponPartType::Scope},
     {"Magazine", ArmController::WeaponPartType::Magazine},
     {"Muzzle", ArmController::WeaponPartType::Muzzle},
     {"gunstock", ArmController::WeaponPartType::gunstock},
     {"gunKnife", ArmController::WeaponPartType::gunKnife},
     {"gunEffect", ArmController::WeaponPartType::gunEffect}});

void PlayParticles(engine::GameObject* go) {
  for (auto* ps : go->GetComponentsInChildren<engine::ParticleSystem>(true)) ps->Play(false);
}

// The battle loader's shared instance of an effect template for a weapon: the one already kept
// for the weapon, else a kept copy of the same template (found by its copy name), else a new
// hidden copy.
engine::GameObject* SharedEffect(std::map<std::int32_t, engine::Ref<engine::GameObject>>& dic,
                                 std::int32_t weaponId, engine::GameObject* prefab) {
  // An entry can outlive its object, so the reference is tested too; a dead one is replaced
  // further down.
  auto it = dic.find(weaponId);
  if (it != dic.end() && it->second) return it->second.Get();
  // Copies carry the template's name plus "(Clone)", so the name tells whether another weapon
  // already has this effect. If weapons 3 and 7 both use a template "Flash", the second finds
  // "Flash(Clone)" and both ids share one object.
  const std::string copyName = prefab->GetName() + "(Clone)";
  for (auto& [id, go] : dic) {
    if (go && go->GetName() == copyName) {
      // Adding an entry while looping over the map is fine here, because the function returns
      // right after it.
      dic[weaponId] = go;
      return go.Get();
    }
  }
  engine::GameObject* made = engine::Instantiate(prefab);
  made->SetActive(false);
  // The maps keep their references across battles, so the shared copy has to survive scene loads.
  engine::Object::DontDestroyOnLoad(made);
  dic[weaponId] = made;
  return made;
}

void PlaceMuzzle(engine::GameObject* fx, glm::vec3 at, const glm::vec3* lookAt) {
  engine::Transform* t = fx->GetTransform();
  t->SetPosition(at);
  // A target that coincides with the muzzle gives no direction to turn to; the effect then keeps
  // its rotation, as it does when lookAt is null.
  if (lookAt && glm::length(*lookAt - at) > 1e-6f) t->LookAt(*lookAt);
  fx->SetActive(true);
  PlayParticles(fx);
}
}  // namespace

std::string ArmController::GetWeaponSrc(std::int32_t weaponId) {
  auto& tables = DataManager::Instance().csvData;
  if (!tables) return {};
  auto it = tables->_WeaponByid.find(weaponId);
  if (it == tables->_WeaponByid.end() || !it->second) return {};
  return "Prefabs/" + it->second->srcName;
}

// A true result guarantees that armView is set. The methods below rely on this and use the view
// without testing it again.
bool ArmController::UsesAnimatorModel() const {
  kelvo::ArmView* v = armView.Get();
  return v && v->testNewModel && v->anim();
}

void ArmController::Awake() {
  (void)kPartTypeNames;
  // This value is held for the whole run, not per arm, and PreparationClip reads it from there.
  // The arm that woke last therefore decides which preparation clip is played.
  hasScope() = _hasScope;
  GamePredata& p = GamePredata::Instance();
  p.EyeCamReadyFOV = eyeCamFOV;
  p.EyeCamReadyPosZ = eyeCamPosZ;
  p.ScopeFOVMax = scopeFOVMax;
  p.ScopeFOVMin = scopeFOVMin;
  p.HumanRotRatio = rotateSpeedRatio;
  p.BulletFlyRatio = kelvo::ContrastTest::fastShooting() ? 1000.0f : bulletSpeed;
  p.ShootingPreparationSpeed = shootingPreparationSpeed;
  p.ShootingFocusDelay = shootingFocusDelay;
  p.ShootingFocusDuration = shootingFocusDuration;
  // With the animator model the clip component stays off, apart from the show-off, which switches
  // it on for its own clip and off again at the end.
  if (UsesAnimatorModel() && _anim) _anim->SetEnabled(false);
  // Parts start hidden; InitWeaponParts shows those the weapon's level has reached.
  for (auto& part : parts)
    if (part.weaponPart) part.weaponPart->SetActive(false);
}

// Returns a resting arm to "ShootingGiveup" once its last clip has run out. The isIdle test
// matters while a shot is drawn: the preparation clip ends there too, and without the test the arm
// would drop out of the aim.
void ArmController::Update() {
  engine::Animation* a = _anim.Get();
  if (!a || !a->GetEnabled() || !IsFinishShowGun || UsesAnimatorModel() || a->IsPlaying() || !isIdle) return;
  OrrinAnimUtility::SafePlay(a, "ShootingGiveup");
}

// The pending show-off step is bound to this arm and must not run after it is gone. The delayed
// shotgun reload needs no cancelling, since it checks a Ref to the arm first.
void ArmController::OnDestroy() { kelvo::Game::CancelCall(mCor); }

std::string ArmController::PreparationClip() const {
  return hasScope() ? "ShootingPreparation" : "ShootingPreparationNoScope";
}

void ArmController::PlayAt(const std::string& clip, float speed) {
  engine::Animation* a = _anim.Get();
  if (!a) return;
  OrrinAnimUtility::SetSpeed(a, clip, speed);
  OrrinAnimUtility::SafePlay(a, clip);
}

// Shows the parts whose equipLevel is not above the weapon's summed attribute level: at level 5,
// rows asking for 2 and 5 apply and one asking for 6 does not. Nothing is hidden again here except
// the old scope, so the method expects the state Awake left.
void ArmController::InitWeaponParts(std::int32_t weaponId) {
  auto& tables = DataManager::Instance().csvData;
  if (!tables) return;
  const std::int32_t level = kelvo::Player::Instance().GetWeaponAttributeSumLevel(weaponId);
  for (const kelvo::WeaponPartDefine& row : tables->WeaponPart) {
    if (row.weaponID != weaponId || row.equipLevel > level) continue;
    const auto type = static_cast<WeaponPartType>(row.partType);
    WeaponPartEntity* part = nullptr;
    for (auto& p : parts) {
      if (p.partType == type) {
        part = &p;
        break;
      }
    }
    // A row for a part type this model lacks is passed over completely, so it changes neither the
    // muzzle offset nor the old scope. If several muzzle rows apply, the last one in table order
    // sets the offset.
    if (!part) continue;
    if (part->weaponPart) part->weaponPart->SetActive(true);
    if (type == WeaponPartType::Muzzle && row.muzzlePos.size() >= 3)
      muzzleOffsetPos = glm::vec3(row.muzzlePos[0], row.muzzlePos[1], row.muzzlePos[2]);
    // The engine's sprite renderer draws no picture, so m_scopeTexture has nothing to replace.
    if (type == WeaponPartType::Scope && oldScope) oldScope->SetActive(false);
  }
}

// A model without one of the templates leaves that effect reference as it was, and OnShootGo tests
// each before use. The effects are shared objects, so this arm does not own them.
void ArmController::LoadMuzzleEffect(std::int32_t weaponId) {
  auto& s = StaticObjectManager::Data();
  if (engine::GameObject* prefab = muzzleEffectPrefab.Get())
    muzzleEffect = SharedEffect(s.muzzleEffectDic, weaponId, prefab);
  if (engine::GameObject* prefab = muzzleBulletEffectPrefab.Get())
    muzzleBulletEffect = SharedEffect(s.muzzleBulletEffectDic, weaponId, prefab);
}

void ArmController::SetScopeVisible(bool visible) {
  if (scopeCam) scopeCam->SetActive(visible);
  // Crosshair and mask follow the screen and are left alone on a model that has none, while the
  // scope camera is switched either way.
  if (engine::Renderer* screen = scopeScreen.Get()) {
    screen->SetEnabled(visible);
    if (scopeCrosshair) scopeCrosshair->SetActive(visible);
    if (scopeMask) scopeMask->SetEnabled(visible);
  }
}

// Show-off: wait 0.5 s, play "ShootingShow" forward, then backward, then end. Every step's
// delayed call is kept in mCor so that CancelGunShow stops whichever step is pending.
void ArmController::PlayShowPartAnim(engine::Action<> action) {
  // Without the clip the action runs inside this call, so the caller must be ready for it before
  // calling.
  if (!OrrinAnimUtility::HasClip(_anim.Get(), "ShootingShow")) {
    if (action) action();
    IsFinishShowGun = true;
    return;
  }
  // Stored in a member because either the last step or CancelGunShow may have to run it.
  showGunCallback = std::move(action);
  mCor = kelvo::Game::DelayedCall(engine::Action<>(this, &ArmController::ShowOffForward), 0.5f);
}

void ArmController::ShowOffForward() {
  engine::Animation* a = _anim.Get();
  if (UsesAnimatorModel() && a) a->SetEnabled(true);
  showTime_ = OrrinAnimUtility::SafePlay(a, "ShootingShow");
  KT::Sound::SoundManager::Instance().PlaySoundfx(KT::Sound::SoundEnum::SE_CHANGEWEAPON, false);
  // The time returned by SafePlay becomes the delay of the next step, which is how the backward
  // run follows the forward one.
  mCor = kelvo::Game::DelayedCall(engine::Action<>(this, &ArmController::ShowOffBackward), showTime_);
}

void ArmController::ShowOffBackward() {
  engine::Animation* a = _anim.Get();
  OrrinAnimUtility::SetSpeed(a, "ShootingShow", -1.0f);
  showTime_ = OrrinAnimUtility::SafePlay(a, "ShootingShow");
  mCor = kelvo::Game::DelayedCall(engine::Action<>(this, &ArmController::ShowOffEnd), showTime_);
}

void ArmController::ShowOffEnd() {
  mCor = {};
  if (UsesAnimatorModel() && _anim) _anim->SetEnabled(false);
  if (showGunCallback) showGunCallback();
  IsFinishShowGun = true;
}

void ArmController::CancelGunShow() {
  if (IsFinishShowGun) return;
  // Set first, so that a second call, even one made from the callback below, returns at once and
  // does not run the callback again.
  IsFinishShowGun = true;
  // The pending step has to go before another clip is chosen, or it would start "ShootingShow"
  // again over the resting pose.
  kelvo::Game::CancelCall(mCor);
  mCor = {};
  engine::Animation* a = _anim.Get();
  if (UsesAnimatorModel()) {
    if (a) {
      a->SetEnabled(false);
      a->Stop();
    }
  } else {
    OrrinAnimUtility::SafePlay(a, "ShootingGiveup");
  }
  if (showGunCallback) showGunCallback();
}

// The battle view's preparation ring, for a rifle-class weapon of the shooter.
UIProgressTip* ArmController::RifleRing() const {
  // Null is a normal answer, given when there is no view, no current player or another weapon
  // class, so callers test the result.
  const Shooter* shooter = mShooter.Get();
  const ShootView* view = shooter ? shooter->mView.Get() : nullptr;
  if (!view || !shooter->mCurPlayer) return nullptr;
  if (shooter->mCurPlayer->weaponType() != static_cast<std::int32_t>(Global::WeaponType::Riflt)) return nullptr;
  return view->uiProgressTip.Get();
}

// Starts drawing the shot and ends the idle state until the next OnBattleReset. With the animator
// model playReload has no effect: the reload sound is handed to the view as a callback of its
// Ready state.
void ArmController::OnShootingPrepared(glm::vec3, bool playReload) {
  if (muzzleBulletEffect) muzzleBulletEffect->SetActive(false);
  isIdle = false;
  if (UsesAnimatorModel()) {
    // The callback may come after a weapon swap has destroyed this arm, so it holds a Ref and
    // checks it instead of capturing the bare pointer.
    auto once = [self = engine::Ref<ArmController>(this)] {
      if (self) self->PlayReloadSound(0.5f, 1.5f);
    };
    armView->Ready(engine::Action<>(once), {});
    return;
  }
  PlayAt(PreparationClip(), shootingPreparationSpeed);
  // The ring gets the clip's length at the speed just set, so it fills in step with the arm's
  // movement.
  if (UIProgressTip* ring = RifleRing()) ring->OnPrepareShoot(prepareAnimDuration());
  if (playReload) {
    PlayReloadAnim();
    PlayReloadSound(0.4f, 1.5f);
  }
}

// Differs from OnShootingPrepared in what follows Ready: here the view is told to go on to Aim by
// itself, whereas there the after-ready action is empty.
void ArmController::AutoAim() {
  if (!UsesAnimatorModel()) return;
  auto once = [self = engine::Ref<ArmController>(this)] {
    if (self) self->PlayReloadSound(0.5f, 1.5f);
  };
  auto after = [self = engine::Ref<ArmController>(this)](engine::Animator*, std::string) {
    if (self) self->OnAim();
  };
  armView->Ready(engine::Action<>(once), engine::Action<engine::Animator*, std::string>(after));
}

float ArmController::prepareAnimDuration() const {
  engine::Animation* a = _anim.Get();
  engine::AnimationState* st = a ? a->GetState(PreparationClip()) : nullptr;
  const float len = st ? st->GetLength() : 0.0f;
  // A clip of 3 s at speed 1.5 takes 2 s. A speed of zero or less gives 0 instead of a division,
  // and so does a missing clip.
  return shootingPreparationSpeed > 0.0f ? len / shootingPreparationSpeed : 0.0f;
}

float ArmController::GetAnimReadyLen() const {
  const float len = armView ? armView->GetAnimLen("Ready") : 0.0f;
  // A length of practically zero means the view has no usable "Ready" clip, so the named clip's
  // duration stands in.
  return std::fabs(len) < 1e-5f ? prepareAnimDuration() : len;
}

bool ArmController::isAiming() const { return armView && armView->isAiming(); }

void ArmController::OnShootGo(const ShootData& shot, AimController*) {
  // A model without a muzzle point falls back to the arm's own position.
  const glm::vec3 at = (muzzleEffectPos ? muzzleEffectPos->GetPosition() : GetTransform()->GetPosition()) + muzzleOffsetPos;
  if (muzzleEffect) PlaceMuzzle(muzzleEffect.Get(), at, &shot.fireDirectDestPos);
  // Only a shotgun's bullet effect is turned towards the target; for other weapons it keeps the
  // rotation it has.
  if (muzzleBulletEffect)
    PlaceMuzzle(muzzleBulletEffect.Get(), at, shot.weaponType == Global::WeaponType::Shotgun ? &shot.fireDirectDestPos : nullptr);
  if (UsesAnimatorModel()) {
    armView->Fire();
    return;
  }
  PlayAt("ShootingFire", 1.5f);
  // On the clip path the shotgun's reload is started from here, after a delay taken from the
  // firing clip's length. A missing clip gives no delay.
  if (shot.weaponType == Global::WeaponType::Shotgun) {
    engine::Animation* a = _anim.Get();
    engine::AnimationState* st = a ? a->GetState("ShootingFire") : nullptr;
    auto reload = [self = engine::Ref<ArmController>(this)] {
      if (!self) return;
      self->PlayReloadAnim();
      self->PlayReloadSound(0.4f, 1.5f);
    };
    playReloadCor = kelvo::Game::DelayedCall(engine::Action<>(reload), st ? st->GetLength() : 0.0f, this);
  }
}

void ArmController::PlayFireSound() {
  if (!emissionSound || !SoundController::IsSoundOn()) return;
  emissionSound->Play();
  if (const engine::AudioClip* clip = emissionSound->GetClip()) engine::Log::Info("Arm: gunshot " + clip->GetName());
}

// Serves the clip path, where a view may still supply animators for gun, arm and shell although
// the animator model is not in use. Each of them can be absent. "IsReloading" stays set until
// OnBattleReset clears it.
void ArmController::PlayReloadAnim() {
  if (UsesAnimatorModel() || !armView) return;
  for (engine::Animator* a : {armView->gunAnimator(), armView->armAnimator(), armView->shellAnimator()}) {
    if (!a) continue;
    a->SetBool("IsReloading", true);
    a->Play("Reload");
    a->speed = shootingPreparationSpeed;
  }
}

// The two delays count only when the weapon has no reload source of its own and the shared sounds
// are used. A weapon with its own source plays that one after reloadSoundDelay instead.
void ArmController::PlayReloadSound(float reloadDelay, float casingDelay) {
  if (!needReload) return;
  if (!reloadSound) {
    if (SoundController* sc = SoundController::instance()) {
      sc->Play("clip_sidefront", reloadDelay);
      sc->Play("casing_45mm", casingDelay);
    }
    return;
  }
  if (SoundController::IsSoundOn()) reloadSound->PlayDelayed(reloadSoundDelay);
}

void ArmController::OnBattleReset(AimController* aim, std::int32_t previousStatus, bool cancelled) {
  const auto prev = static_cast<Shooter::Shoot_Status>(previousStatus);
  const bool drew = prev == Shooter::Shoot_Status::Aiming || prev == Shooter::Shoot_Status::Loosing;
  // A cancelled shot plays the release clip, and so does a drawn one in fast shooting; other
  // resets go straight to the resting clip.
  if ((drew && kelvo::ContrastTest::fastShooting()) || cancelled)
    PlayAt("ShootingRelease", 1.5f);
  else
    OrrinAnimUtility::SafePlay(_anim.Get(), "ShootingGiveup");
  isIdle = true;
  // Undoes PlayReloadAnim: the flag is cleared before "Idle" is played, so that it cannot lead the
  // animator back into the reload.
  if (!UsesAnimatorModel() && armView) {
    if (engine::Animator* gun = armView->gunAnimator()) gun->SetEnabled(true);
    for (engine::Animator* a : {armView->gunAnimator(), armView->armAnimator(), armView->shellAnimator()}) {
      if (!a) continue;
      a->SetBool("IsReloading", false);
      a->Play("Idle");
    }
  }
  if (SoundController* sc = SoundController::instance()) {
    sc->Stop("clip_sidefront");
    sc->Stop("casing_45mm");
    sc->Play("clip_sideback");
  }
  // Sent last, so listeners find the arm already back at rest. ArcheryAdapter reacts to this
  // message by placing the bullet again.
  Messenger::Send<Events::BattleReset>(aim, prev, cancelled);
}

void ArmController::OnWeaponFill(std::int32_t bullets, engine::Action<std::int32_t> onEnter, engine::Action<> onExit) {
  if (!UsesAnimatorModel()) {
    if (onEnter) onEnter(bullets);
    if (onExit) onExit();
    return;
  }
  // The view's callback carries no arguments, so the bullet count is captured here and passed on
  // when the fill state is entered.
  auto enter = [onEnter, bullets] {
    if (onEnter) onEnter(bullets);
  };
  armView->Fill(bullets, engine::Action<>(enter), std::move(onExit));
}

void ArmController::OnReload() {
  if (!UsesAnimatorModel()) return;
  auto once = [self = engine::Ref<ArmController>(this)] {
    if (self) self->PlayReloadSound(0.0f, 1.0f);
  };
  armView->Reload(engine::Action<>(once));
}

void ArmController::OnIdle(engine::Action<> action) {
  if (!UsesAnimatorModel()) {
    if (action) action();
    return;
  }
  armView->Idle(std::move(action));
}

void ArmController::OnAim() {
  if (UsesAnimatorModel()) armView->Aim();
}

void ArmController::OnRelax() {
  if (UsesAnimatorModel()) armView->Relax();
}

// Without the animator model afterReady receives a null animator, so it must not use that argument
// untested.
void ArmController::OnReday(engine::Action<> once, engine::Action<engine::Animator*, std::string> afterReady) {
  if (!UsesAnimatorModel()) {
    // The view's order: the after-ready action, then the once action.
    if (afterReady) afterReady(nullptr, "Ready");
    if (once) once();
    return;
  }
  armView->Ready(std::move(once), std::move(afterReady));
}

void ArmController::OnMoveOver() {
  engine::Animation* a = _anim.Get();
  if (!a) return;
  if (a->IsPlaying("Run")) a->Stop("Run");
  // Disabling the component also stops Update from returning to the resting clip until something
  // enables it again.
  a->SetEnabled(false);
}

// The casing event of the gun model: one pooled casing out of the outlet.
void ArmController::SpawnBullet() { GunShellController::SpawnFromWeapon(gunShellOuter.Get(), gunShellObj.Get(), true); }

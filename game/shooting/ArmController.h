#pragma once
// The first-person arm and weapon model of one weapon: shows the weapon off at battle start,
// prepares, fires, reloads and fills, plays the muzzle effects and the weapon sounds, shows the
// upgrade parts and the scope, and lays its tuning over the shooting presets when created. It
// animates either with named clips (the older model) or through kelvo::ArmView's animator.
// Kept by the battle loader across battles and replaced by the weapon swap.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Animation/Animation.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/Action.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Render/Renderer.h"
#include "engine/Core/Coroutine.h"
#include "engine/UI/Sprite.h"
#include "game/shooting/ArmView.h"
#include "game/core/RunState.h"

class Shooter;
class AimController;
class ShootData;
class UIProgressTip;

class ArmController : public engine::Component {
 public:
  enum class WeaponPartType : std::int32_t { Scope = 1, Magazine = 2, Muzzle = 3, gunstock = 4, gunKnife = 5, gunEffect = 6 };

  struct WeaponPartEntity {
    WeaponPartType partType = WeaponPartType::Scope;
    engine::Ref<engine::GameObject> weaponPart;
    template <class V>
    void Visit(V& v) {
      v("partType", partType);
      v("weaponPart", weaponPart);
    }
  };

  template <class V>
  void Visit(V& v) {
    v("_anim", _anim);
    v("armView", armView);
    v("_hasScope", _hasScope);
    v("crosshairPosition80", crosshairPosition80);
    v("crosshairScale80", crosshairScale80);
    v("crosshairPosition50", crosshairPosition50);
    v("crosshairScale50", crosshairScale50);
    v("crosshairRotation", crosshairRotation);
    v("eyeCamFOV", eyeCamFOV);
    v("eyeCamPosZ", eyeCamPosZ);
    v("scopeFOVMin", scopeFOVMin);
    v("scopeFOVMax", scopeFOVMax);
    v("rotateSpeedRatio", rotateSpeedRatio);
    v("bulletSpeed", bulletSpeed);
    v("shootingPreparationSpeed", shootingPreparationSpeed);
    v("ZoomInCallDelay", ZoomInCallDelay);
    v("shootingFocusDelay", shootingFocusDelay);
    v("shootingFocusDuration", shootingFocusDuration);
    v("needReload", needReload);
    v("reloadSoundDelay", reloadSoundDelay);
    v("reloadSound", reloadSound);
    v("emissionSound", emissionSound);
    v("hasFillOpenSound", hasFillOpenSound);
    v("gunShellOuter", gunShellOuter);
    v("gunShellObj", gunShellObj);
    v("muzzleEffectPos", muzzleEffectPos);
    v("muzzleOffsetPos", muzzleOffsetPos);
    v("muzzleEffectPrefab", muzzleEffectPrefab);
    v("muzzleBulletEffectPrefab", muzzleBulletEffectPrefab);
    v("parts", parts);
    v("oldScope", oldScope);
    v("m_scopeTexture", m_scopeTexture);
    v("scopeCam", scopeCam);
    v("scopeScreen", scopeScreen);
    v("scopeCrosshair", scopeCrosshair);
    v("scopeMask", scopeMask);
    v.Method("SpawnBullet", &ArmController::SpawnBullet);
  }

  // "Prefabs/" + the Weapon row's srcName; empty without a row.
  static std::string GetWeaponSrc(std::int32_t weaponId);

  engine::Animation* anim() const { return _anim.Get(); }
  // The animator model is in use: a view with testNewModel and an animator.
  bool UsesAnimatorModel() const;

  void InitWeaponParts(std::int32_t weaponId);
  void LoadMuzzleEffect(std::int32_t weaponId);
  void SetScopeVisible(bool visible);
  void PlayShowPartAnim(engine::Action<> action);
  void CancelGunShow();
  void OnShootingPrepared(glm::vec3 start, bool playReload);
  void AutoAim();
  float prepareAnimDuration() const;
  float GetAnimReadyLen() const;
  bool isAiming() const;
  void OnShootGo(const ShootData& shot, AimController* aim);
  void PlayFireSound();
  // previousStatus is a Shooter::Shoot_Status.
  void OnBattleReset(AimController* aim, std::int32_t previousStatus, bool cancelled);
  // Without the animator model no state callback would ever come: each callback runs at once.
  void OnWeaponFill(std::int32_t bullets, engine::Action<std::int32_t> onEnter, engine::Action<> onExit);
  void OnReload();
  void OnIdle(engine::Action<> action);
  void OnAim();
  void OnRelax();
  void OnReday(engine::Action<> once, engine::Action<engine::Animator*, std::string> afterReady);
  void OnExit() {}
  void OnMoveOver();
  void SpawnBullet();
  void PlayReloadAnim();
  void PlayReloadSound(float reloadDelay, float casingDelay);
  std::string PreparationClip() const;
  UIProgressTip* RifleRing() const;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  engine::Ref<engine::Animation> _anim;
  engine::Ref<kelvo::ArmView> armView;
  bool _hasScope = false;
  // What the class keeps for the run (reached through the accessors below).
  struct RunValues {
    bool hasScope = true;
  };
  static bool& hasScope() { return RunState::Get<RunValues>().hasScope; }
  glm::vec3 crosshairPosition80{0.0f, -0.1f, 0.0f};
  glm::vec3 crosshairScale80{0.5f, 0.5f, 0.5f};
  glm::vec3 crosshairPosition50{0.0f, -0.1f, 0.0f};
  glm::vec3 crosshairScale50{0.5f, 0.5f, 0.5f};
  glm::vec3 crosshairRotation{0.0f, 180.0f, 0.0f};
  float eyeCamFOV = 34.0f;
  float eyeCamPosZ = 0.85f;
  float scopeFOVMin = 15.0f;
  float scopeFOVMax = 15.0f;
  glm::vec2 rotateSpeedRatio{0.004f, 0.004f};
  float bulletSpeed = 1000.0f;
  float shootingPreparationSpeed = 1.5f;
  float ZoomInCallDelay = 0.75f;
  float shootingFocusDelay = 0.1f;
  float shootingFocusDuration = 0.4f;
  bool needReload = true;
  float reloadSoundDelay = 0.4f;
  engine::Ref<engine::AudioSource> reloadSound;
  engine::Ref<engine::AudioSource> emissionSound;
  bool hasFillOpenSound = false;
  engine::Ref<engine::Transform> gunShellOuter;
  engine::Ref<engine::GameObject> gunShellObj;
  engine::Ref<engine::Transform> muzzleEffectPos;
  glm::vec3 muzzleOffsetPos{0.0f};
  engine::Ref<engine::GameObject> muzzleEffectPrefab;
  engine::Ref<engine::GameObject> muzzleBulletEffectPrefab;
  engine::Ref<engine::GameObject> muzzleEffect;
  engine::Ref<engine::GameObject> muzzleBulletEffect;
  engine::Ref<Shooter> mShooter;
  std::vector<WeaponPartEntity> parts;
  engine::Ref<engine::GameObject> oldScope;
  engine::Ref<engine::Sprite> m_scopeTexture;
  bool IsFinishShowGun = false;
  engine::Coroutine mCor;
  engine::Action<> showGunCallback;
  engine::Coroutine playReloadCor;
  bool isIdle = true;
  engine::Ref<engine::GameObject> scopeCam;
  engine::Ref<engine::Renderer> scopeScreen;
  engine::Ref<engine::GameObject> scopeCrosshair;
  engine::Ref<engine::Renderer> scopeMask;

 private:
  void ShowOffForward();
  void ShowOffBackward();
  void ShowOffEnd();
  void PlayAt(const std::string& clip, float speed);
  float showTime_ = 0.0f;
};

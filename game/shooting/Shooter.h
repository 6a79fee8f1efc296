#pragma once
// The player rig of the battle scene: loads and attaches the arm, bow, crosshair and arrow,
// waits for "START" and the field's attend animation, then turns the three drag callbacks of
// the touch input into draw, zoom, aim and release. Holds the shot cycle's status for the
// battle view and the mediator. One per battle scene object ("Prefabs/Battle/ShootScene").
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Animation/Animator.h"
#include "engine/Core/Action.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Render/Camera.h"
#include "engine/Core/Coroutine.h"
#include "engine/Core/Routine.h"
#include "game/data/FieldDataDefine.h"
#include "game/core/Startup/Global.h"
#include "game/data/Hand.h"
#include "game/loading/SoundEnum.h"
#include "game/shooting/CrosshairObject.h"
#include "game/shooting/DragProcessor.h"
#include "game/battlefield/Shoot_Res_Status.h"

class ArmController;
class AimController;
class Bow;
class ArrowObject;
class ArrowManager;
class ArrowEffectManager;
class LocalMoveCamera;
class PlayerInfo;
class FieldManager;
class BaseShootView;
class ShootView;
class FingerDetect;
class ShootData;
class EquipPrefabLoader;
class TargetManager;
template <class TM>
class ShotResolver;
namespace KT::Util {
class InputManager;
}

using MoveEndStatus = KT::Util::MoveEndStatus;

// Shooter::Shoot_Status; at namespace scope so that the event table can name it undefined.
enum class ShooterShootStatus : std::int32_t { Disable = 0, Idle = 1, Drawing = 2, Aiming = 3, Loosing = 4 };

class Shooter : public engine::Component {
 public:
  using Shoot_Status = ShooterShootStatus;
  enum class Aiming_Status : std::int32_t { None = 0, Aim_Start = 1, Aim_ZoomIn = 2, Aim_End = 3 };
  enum class WeaponsDepotState : std::int32_t { Enable = 0, Disable = 1 };
  struct BOW_ANI_META {
    std::string n;
    float sp = 1.0f;
  };
  // Clip name and speed per crosshair state; shared by all shooters.
  static std::map<Bow_Anim, BOW_ANI_META>& BOW_ANI();

  template <class V>
  void Visit(V& v) {
    v("eyeCamera", eyeCamera);
    v("gunCamera", gunCamera);
    v("scopeCam", scopeCam);
    v("input", input);
    v("aimCtrl", aimCtrl);
    v("camTrack", camTrack);
    v("m_transCrosshairPos", m_transCrosshairPos);
    v("offsetScopeX", offsetScopeX);
    v("offsetScopeY", offsetScopeY);
    v("choosenFieldID", choosenFieldID);
    v.Method("SetStatusIdle", &Shooter::SetStatusIdle);
    v.Method("SetStatusAim", &Shooter::SetStatusAim);
    v.Method("AutoAim", &Shooter::AutoAim);
    v.Method("StartAnimation", &Shooter::StartAnimation);
  }

  // Rig set-up (4 pieces + attend) and readiness.
  void SetPlayer(PlayerInfo* player, FieldManager* fm, BaseShootView* view, engine::Action<> done);
  void adjustCamera(const std::string& field_name, const kelvo::FieldDataDefine& field_cfg);
  void SetPos(const std::string& field_name, const kelvo::FieldDataDefine& field_cfg) { adjustCamera(field_name, field_cfg); }
  void StartAnimation();
  void switchHand(Hand curHand);
  void HandLike(Hand hand);
  void UpdateScopeCam();
  void InitScopeCam(std::int32_t weaponId);
  void InitCrosshairState();
  void OnChangeShotGun();
  void Set_Load_Status(Shoot_Res_Status bits);
  void OnReady();
  void OnShootReady();
  glm::vec3 GetPlayerTargetPos() const;
  bool ClearAll();
  void SetStatusIdle() { SetStatus(Shoot_Status::Idle); }
  void SetStatusAim();
  void PlayBowAnimation(Bow_Anim ani);
  void SetTransScope(engine::Transform* t) { m_transScopePos = t; }
  void AutoAim();
  void MoveToNextPos(engine::Action<> onComplete) {
    if (onComplete) onComplete();
  }
  void SetCrossHairSpread(std::int32_t) {}
  void LoadArm();
  void ArmLoaded(engine::GameObject* obj);
  void LoadBow();
  void BowLoaded(engine::GameObject* obj);
  void LoadCrosshair();
  void CrosshairLoaded(engine::GameObject* obj);
  void LoadArrow(std::int32_t totalArrows);
  void ArrowLoaded(ArrowObject* arrow);
  void prepareBowAnimSpeed();

  // Input, draw and aim.
  void OnInput(glm::vec3 pos);
  void OnInputIng(glm::vec3 pos);
  MoveEndStatus OnInputEnd(glm::vec3 pos);
  void OnAiming(float distanceRadio, glm::vec3 touchPoint);
  void UICancelAiming();
  MoveEndStatus CancelDrawBowAnim();
  void playSoundFx(KT::Sound::SoundEnum se, bool loop);
  void stopSoundFx(KT::Sound::SoundEnum se);
  static float GetClipLength(engine::Animator* animator, const std::string& clipName);
  void PlayDrawBowAnim(glm::vec3 startPos);
  void ZoomInCamera(float duration);
  engine::Routine CameraZoomIn(engine::Camera* camera, float time);
  void BowPulled();
  engine::Routine DelaySetAiming(float delay);
  void Aiming(glm::vec3 pos);

  // The shot: resolution, then the hand-off to the projectile.
  engine::Routine Fire(glm::vec3 fireStartPos, Global::WeaponType weaponType,
                       engine::Action<std::shared_ptr<ShootData>> postFire);
  // The battle's targets: the view's manager, else the current one (null before a battle).
  std::shared_ptr<TargetManager> Targets() const;
  // The hand-off: the release routine, the camera decision, the projectile and the camera.
  void PostFire(std::shared_ptr<ShootData> data);
  engine::Routine BowShootAnim(std::shared_ptr<ShootData> data);
  void lookAtTarget(std::shared_ptr<ShootData> data);
  // False when a hit collider is a real target's that the battle prompts to attack.
  bool CheckDropTarget(const ShootData& shootData) const;
  LocalMoveCamera* TrackCamera() const;

  // Return to ready.
  void PlayerOnReady(bool isCancelShoot, bool isNewRound, bool needFillBullets);
  void ResetAvatarPose();
  void OnReset();
  void SetRedayState(engine::Action<> OnRoundChange);
  bool getNewOrResetArrow(bool hitted, std::int32_t missTag, std::int32_t objType);
  void resetPreArrow();
  void getNewArrow();

  Shoot_Status GetStatus() const { return status_; }
  void SetStatus(Shoot_Status s);
  Aiming_Status GetAimStatus() const { return aimStatus_; }
  void SetAimStatus(Aiming_Status s);
  WeaponsDepotState GetWeaponsDepotState() const { return depotState_; }
  void SetWeaponsDepotState(WeaponsDepotState s);
  float PullSpeed() const;
  engine::Camera* GetEyeCamera() const { return eyeCamera.Get(); }
  bool AllLoaded() const { return Shoot_ResCls::check(loadStatus, Shoot_Res_Status::All_Done); }
  bool IsShotgun() const;
  bool IsPlayMode() const;

  Shooter();
  ~Shooter() override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Scene values.
  engine::Ref<engine::Camera> eyeCamera;
  engine::Ref<engine::Camera> gunCamera;
  engine::Ref<engine::Camera> scopeCam;
  engine::Ref<KT::Util::InputManager> input;
  // The aim rig: the weapon arm hangs on this transform (its AimController when it has one).
  engine::Ref<engine::Transform> aimCtrl;
  engine::Ref<engine::Transform> camTrack;
  engine::Ref<engine::Transform> m_transCrosshairPos;
  glm::vec2 offsetScopeX{-0.05f, 0.05f};
  glm::vec2 offsetScopeY{0.5f, 2.0f};
  std::int32_t choosenFieldID = 0;
  engine::Ref<ArmController> armCtrl;

  // Set by SetPlayer.
  engine::Ref<BaseShootView> baseView;
  engine::Ref<ShootView> mView;
  FieldManager* mFm = nullptr;
  PlayerInfo* mCurPlayer = nullptr;
  std::unique_ptr<EquipPrefabLoader> mEquipLoader;
  std::unique_ptr<FingerDetect> fDetector;
  float original_Fov = 0.0f;
  float original_gun_fov = 0.0f;
  engine::Action<> OnAttendAnimEnd;
  engine::Coroutine s_delayedCall;

  // Rig pieces.
  engine::Ref<engine::GameObject> Go_Arm, Go_Bow, Go_Crosshair, Go_Arrow;
  engine::Ref<Bow> bowCtrl;
  engine::Ref<CrosshairObject> crosshairCtrl;
  engine::Ref<engine::Transform> m_transBowPos, m_transArrowPos, m_transScopePos;
  ArrowManager* arrowManager = nullptr;
  std::shared_ptr<ArrowEffectManager> arrowFxMgr;
  std::int32_t loadStatus = 0;

  glm::vec3 LastDragging{0.0f};
  bool bulletFlying = false;
  bool isStopShoot = false;
  bool isFillingBullet = false;
  bool isShootReady = false;
  bool s_isUIDown = false;
  bool shouldPlayBreathSound = true;
  float t_DrawBowZoomIn = 0.0f;
  float mDefaultDrawSpeed = 1.0f;
  glm::vec3 original_Pos{0.0f};
  bool CanRotation = false;
  glm::quat startRotation{1.0f, 0.0f, 0.0f, 0.0f};
  float rotaDelta = 0.0f;
  engine::Coroutine zoomInCameraCor, delaySetAimingCor, cameraZoomInCor, corSoundFx;
  std::map<KT::Sound::SoundEnum, std::int32_t> trackDic;
  // The shot resolution; kept while its fire routine runs, with the targets it casts against.
  std::unique_ptr<ShotResolver<TargetManager>> resolver;
  std::shared_ptr<TargetManager> firingTargets;

  engine::Action<Shoot_Status> OnStatusChanged;
  engine::Action<Aiming_Status> OnAimStatusChanged;
  engine::Action<> OnShotgunIdle, OnShotgunAim;
  engine::Action<float> OnAssistant;
  engine::Action<engine::Transform*> OnAssistantPos;

 private:
  AimController* Aim() const;
  void BindInput();
  void MenuStep();
  void AttachBowToMount();
  void PlaceArrow();
  void PlaceCrosshairOnBow();
  Shoot_Status status_ = Shoot_Status::Disable;
  Aiming_Status aimStatus_ = Aiming_Status::None;
  WeaponsDepotState depotState_ = WeaponsDepotState::Enable;
  float bezierMaxY = 8, bezierMinY = 0, bezierMaxZ = 130, bezierMinZ = 30;
};

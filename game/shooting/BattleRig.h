#pragma once
// LEAST FORMS, until the shooting code lands: the components of the battle scene and of a
// weapon arm with the fields and calls the battle loader and the weapon swap use, under their
// real names. They count the calls the loader makes (tests read the counts) and shoot nothing.
#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Render/Camera.h"

class Shooter;

// The first-person arm and weapon model; one template per weapon.
class ArmController : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("crosshairPosition80", crosshairPosition80);
    v("crosshairScale80", crosshairScale80);
    v("crosshairPosition50", crosshairPosition50);
    v("crosshairScale50", crosshairScale50);
    v("crosshairRotation", crosshairRotation);
    v("scopeCam", scopeCam);
  }

  // "Prefabs/" + the Weapon row's srcName; empty without a row.
  static std::string GetWeaponSrc(std::int32_t weaponId);
  void LoadMuzzleEffect(std::int32_t weaponId) { lastMuzzleWeapon = weaponId; }
  void SetScopeVisible(bool visible) { scopeVisible = visible; }
  void InitWeaponParts(std::int32_t weaponId) { partsWeapon = weaponId; }
  void AutoAim() { ++autoAimCalls; }

  glm::vec3 crosshairPosition80{0.0f, -0.1f, 0.0f};
  glm::vec3 crosshairScale80{0.5f, 0.5f, 0.5f};
  glm::vec3 crosshairPosition50{0.0f, -0.1f, 0.0f};
  glm::vec3 crosshairScale50{0.5f, 0.5f, 0.5f};
  glm::vec3 crosshairRotation{0.0f, 180.0f, 0.0f};
  engine::Ref<engine::GameObject> scopeCam;
  engine::Ref<Shooter> mShooter;
  static inline bool hasScope = false;

  std::int32_t lastMuzzleWeapon = 0;
  std::int32_t partsWeapon = 0;
  bool scopeVisible = false;
  int autoAimCalls = 0;
};

// The crosshair object under the shooter's aim controller.
class CrosshairObject : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}
};

// The shooter: eye camera, aim controller, camera track, scope camera.
class Shooter : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("aimCtrl", aimCtrl);
    v("camTrack", camTrack);
    v("scopeCam", scopeCam);
    v("eyeCamera", eyeCamera);
    v("choosenFieldID", choosenFieldID);
  }
  engine::Camera* GetEyeCamera() const { return eyeCamera.Get(); }
  void InitScopeCam(std::int32_t weaponId) { scopeWeapon = weaponId; }
  void UpdateScopeCam() { ++scopeUpdates; }
  void OnChangeShotGun() { ++shotgunChanges; }
  void InitCrosshairState() { ++crosshairInits; }

  engine::Ref<engine::Transform> aimCtrl;
  engine::Ref<engine::Transform> camTrack;
  engine::Ref<engine::Camera> scopeCam;
  engine::Ref<engine::Camera> eyeCamera;
  engine::Ref<ArmController> armCtrl;
  std::int32_t choosenFieldID = 0;
  bool bulletFlying = false;  // a shot is on its way
  bool isStopShoot = false;   // the match has ended: no more shots

  std::int32_t scopeWeapon = 0;
  int scopeUpdates = 0;
  int shotgunChanges = 0;
  int crosshairInits = 0;
};

// The battle scene's root component.
class Shoot : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("mTranShooter", mTranShooter);
  }
  // Starts the battle of a loaded level (see ShootStart.cpp).
  void Init();

  engine::Ref<engine::Transform> mTranShooter;
  int initCalls = 0;
};

// The camera track's recorded rest position.
class LocalMoveCamera : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}
  void SetOriginalPos() { originalPos = GetGameObject()->GetTransform()->GetLocalPosition(); }
  glm::vec3 originalPos{0.0f};
};

// An arrow of the bow; bRef marks it taken from the pool.
class ArrowObject : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("bRef", bRef);
  }
  bool bRef = false;
};

// The arrow pool; rebuilt on the next battle once cleared.
class ArrowManager {
 public:
  static void clearInstance();
  static int clearCount();
};

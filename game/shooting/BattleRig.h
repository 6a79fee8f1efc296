#pragma once
// LEAST FORMS, until the battle view and the shot camera land: the battle scene's root and the
// follow camera with the fields and calls the battle loader, the shooter and the projectile
// use, under their real names. The projectile and its pool live in their own files.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Render/Camera.h"
#include "game/shooting/ArrowCfg.h"
#include "game/shooting/ArrowManager.h"
#include "game/shooting/ArrowObject.h"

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
  void OnReset() { ++resets; }
  // The projectile's arrival and its close-up on a penetrating first hit (LocalMoveCameraStandIn.cpp).
  void OnCollision(TargetObject* target, ArrowObject* arrow, std::shared_ptr<ShootData> data,
                   std::shared_ptr<TargetManager> targetMgr);
  void CloseUpShot(glm::vec3 offset, const ShootData& sd);
  glm::vec3 originalPos{0.0f};
  int resets = 0;
};

// The rig components the battle loader and the weapon swap reach through this header.
#include "game/shooting/ArmController.h"
#include "game/shooting/CrosshairObject.h"
#include "game/shooting/Shooter.h"

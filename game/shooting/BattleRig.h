#pragma once
// LEAST FORM, until the battle view lands: the battle scene's root with the fields and calls
// the battle loader and the shooter use, under its real name. The projectile, its pool and the
// follow camera live in their own files.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Animation/Animation.h"
#include "engine/Core/Transform.h"
#include "engine/Render/Camera.h"
#include "game/shooting/ArrowCfg.h"
#include "game/shooting/ArrowManager.h"
#include "game/shooting/ArrowObject.h"
#include "game/shooting/LocalMoveCamera.h"

class ShootData;
class TargetManager;
class TargetObject;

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

// The rig components the battle loader and the weapon swap reach through this header.
#include "game/shooting/ArmController.h"
#include "game/shooting/CrosshairObject.h"
#include "game/shooting/Shooter.h"

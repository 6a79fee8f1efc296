#pragma once
// LEAST FORMS, until the battle view and the projectile land: the battle scene's root, the
// arrow and the arrow pool with the fields and calls the battle loader, the shooter and the
// shot camera use, under their real names. The follow camera has its own files.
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

// The flight trail effects of one shooter (ArrowFlightStandIn.cpp).
enum class ArrowState : std::int32_t { fly = 0, hit = 1 };
class ArrowEffectManager {
 public:
  void playArrowFx(ArrowState state, engine::Transform* parent, glm::vec3 offset);
  void stopArrowFx(ArrowState state);
};

// An arrow of the bow; bRef marks it taken from the pool.
class ArrowObject : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("bRef", bRef);
  }
  // Local Euler angles (degrees) of an arrow resting on the bow.
  static inline const glm::vec3 DISPLAY_ROT{0.0f, 0.0f, 0.0f};
  // The view attributes of the final target (none until the targets land).
  std::int32_t finalViewAttribute() const { return 0; }
  bool bRef = false;
  engine::Ref<TargetObject> final_to;
  // Flight calls of the shot hand-off and the shot camera (ArrowFlightStandIn.cpp).
  void keepTrans();
  void restoreTrans();
  void playArrowFlight();
  void Shoot(std::shared_ptr<ShootData> data, TargetManager* targetMgr, float velocity, LocalMoveCamera* local);
  void PlayHitAnimation(const ShootData* data);
  void ResetParent();
  void stopArrowEffect(ArrowState state);
  float CurrArrowLength() const { return m_fLength; }
  float m_fLength = 0.0f;
  engine::Ref<engine::Transform> m_transHeader;
  engine::Ref<engine::Animation> m_aniShape;
  glm::vec3 targetPos{0.0f};
  ArrowEffectManager* arrowFx = nullptr;
  engine::Ref<LocalMoveCamera> mCam;
  float arrowSpeed = 0.0f;
  glm::vec3 bRotation{0.0f}, bPos{0.0f};
};

// What the arrow pool builds its arrows from.
struct ArrowCfg {
  std::int32_t ID = 0;
  std::string ResourceName, SkinName, HeadNodeName, HeadTailName, CenterNodeName;
};

// The arrow pool; rebuilt on the next battle once cleared.
class ArrowManager {
 public:
  // The run's pool; its least form hands out one bare arrow object per request.
  static ArrowManager* getInstance(const ArrowCfg& cfg, std::int32_t totalArrows);
  void getArrow(const std::function<void(ArrowObject*)>& done);
  static void clearInstance();
  static int clearCount();
};

// The rig components the battle loader and the weapon swap reach through this header.
#include "game/shooting/ArmController.h"
#include "game/shooting/CrosshairObject.h"
#include "game/shooting/Shooter.h"

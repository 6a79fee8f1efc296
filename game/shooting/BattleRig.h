#pragma once
// LEAST FORMS, until the projectile and the shot camera land: the arrow, the arrow pool and
// the follow camera with the fields and calls the battle loader and the shooter use, under
// their real names. They shoot nothing.
#include <cstdint>
#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/Core/Action.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Render/Camera.h"
#include "game/shooting/Shoot.h"

// The camera track's recorded rest position.
class LocalMoveCamera : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}
  void SetOriginalPos() { originalPos = GetGameObject()->GetTransform()->GetLocalPosition(); }
  void OnReset() { ++resets; }
  // Raised when the camera has finished with a shot.
  engine::Action<> CameraTrackFinished;
  glm::vec3 originalPos{0.0f};
  int resets = 0;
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
  engine::Ref<engine::GameObject> final_to;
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
  // Puts every arrow of the battle away.
  void SafeClearAll();
  static void clearInstance();
  static int clearCount();
};

// The rig components the battle loader and the weapon swap reach through this header.
#include "game/shooting/ArmController.h"
#include "game/shooting/CrosshairObject.h"
#include "game/shooting/Shooter.h"

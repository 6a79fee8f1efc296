#pragma once
// Whether the finger covers the 3D crosshair, for the aim-assist marker: the touch is taken to
// the crosshair's depth through the eye camera and tested against the aim polygons. One per
// shooter, for the battle.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Core/Ref.h"
#include "game/data/Hand.h"
#include "game/shooting/AimPolygon.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

enum class CoverCrosshair { FullyCover = 0, PartlyCover = 1, Near = 2, Far = 3 };

struct FingerCover {
  CoverCrosshair cover = CoverCrosshair::Far;
  float distance = 0.0f;
  glm::vec2 expect_rotate{0.0f};
};

class FingerDetect {
 public:
  static constexpr float DrawFactor = 1.5f;
  static constexpr float AimFactor = 1.0f;
  static constexpr float PartlyConverFactor = 2.0f;
  static constexpr float NearFactor = 3.5f;
  static constexpr float Rotate = 6.0f;

  FingerDetect(engine::Camera* c, Hand handLike);

  // screenTouchPos in pixels; aimRadio the aim's distance in target radii (3.5 or more: Far).
  FingerCover detect(engine::Transform* trans_Crosshair, glm::vec3 screenTouchPos, float aimRadio);
  // By distance alone; drawing widens the circles by DrawFactor.
  FingerCover detect(engine::Transform* trans_Crosshair, glm::vec3 screenTouchPos, bool drawing);

  float GetCrosshairRadius() const { return CrosshairRadius; }

  engine::Ref<engine::Camera> eyeCamera;
  AimPolygon polygonDetect;

 private:
  // Crosshair centre to the touch taken to the crosshair's depth, world units.
  glm::vec3 Offset(engine::Transform* trans_Crosshair, glm::vec3 screenTouchPos) const;

  float CrosshairRadius = 0.1f;
};

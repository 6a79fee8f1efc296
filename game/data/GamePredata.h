#pragma once
// The shooting presets: GameConfig row 1 in the shapes the shooting code wants. Filled once
// when the tables are loaded; the weapon arm overwrites part of it with its own tuning.
#include <cstdint>
#include <glm/vec2.hpp>

#include "game/core/Singleton.h"
#include "game/core/TransformCross.h"

namespace kelvo {
class TableData;
}

struct FloatRange {
  float Min = 0.0f;
  float Max = 0.0f;
};

class GamePredata : public Singleton<GamePredata> {
 public:
  TransformCross CrosshairTrans;
  FloatRange CameraHorizontalFreeRange;
  FloatRange CameraVerticalFreeRange;
  FloatRange HumanHorizontalFreeArea;
  FloatRange HumanVerticalFreeArea;
  float EyeCamReadyFOV = 0.0f;
  float EyeCamReadyPosZ = 0.0f;
  float ScopeFOVMax = 0.0f;  // set by the weapon arm
  float ScopeFOVMin = 0.0f;  // set by the weapon arm
  glm::vec2 HumanRotRatio{0.0f};
  float BulletFlyRatio = 0.0f;
  float ShootingPreparationSpeed = 0.0f;
  float ShootingFocusDelay = 0.0f;
  float ShootingFocusDuration = 0.0f;
  std::int32_t ShotgunShrapnels = 0;
  float ShotgunRange = 0.0f;
  float ShotgunSensitivity = 0.0f;
  float CsGunSensitivity = 0.0f;

  // The presets copied from the GameConfig field of the same name (a range or HumanRotRatio
  // from the list's first two values). CrosshairTrans is made of three lists; the scope
  // bounds are not from the table.
  template <class V>
  void Visit(V& v) {
    v("CameraHorizontalFreeRange", CameraHorizontalFreeRange);
    v("CameraVerticalFreeRange", CameraVerticalFreeRange);
    v("HumanHorizontalFreeArea", HumanHorizontalFreeArea);
    v("HumanVerticalFreeArea", HumanVerticalFreeArea);
    v("EyeCamReadyFOV", EyeCamReadyFOV);
    v("EyeCamReadyPosZ", EyeCamReadyPosZ);
    v("HumanRotRatio", HumanRotRatio);
    v("BulletFlyRatio", BulletFlyRatio);
    v("ShootingPreparationSpeed", ShootingPreparationSpeed);
    v("ShootingFocusDelay", ShootingFocusDelay);
    v("ShootingFocusDuration", ShootingFocusDuration);
    v("ShotgunShrapnels", ShotgunShrapnels);
    v("ShotgunRange", ShotgunRange);
    v("ShotgunSensitivity", ShotgunSensitivity);
    v("CsGunSensitivity", CsGunSensitivity);
  }

  // Fills the presets from GameConfig row 1 of the loaded tables. False, with one error
  // logged and nothing changed, when there are no tables, no row 1, or a crosshair list holds
  // fewer than three values or a range list or HumanRotRatio fewer than two: the start-up
  // must not go on without presets.
  bool InitData();
  bool InitData(kelvo::TableData& tables);
};

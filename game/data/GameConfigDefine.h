/*
 * Holds one GameConfig row as typed fields and hands each field, with its name, to a visitor.
 * Visit passes the fields by non-const reference, so one walk can serve a visitor that fills the
 * row and one that only reads it. GamePredata reads the crosshair lists directly and finds the
 * other presets by the names given in Visit.
 */
#pragma once
// Shooting tuning; the game reads row 1 into the shooting presets.
// Read-only once the tables are loaded; fields are listed once, in file order, in Visit.
#include <cstdint>
#include <string>
#include <vector>

namespace kelvo {

struct GameConfigDefine {
  static constexpr std::int32_t TableIndex = 3;
  static constexpr const char* TableName = "GameConfig";
  static constexpr const char* KeyName = "id";

  std::int32_t id = 0;
  // GamePredata refuses the row unless each crosshair list has at least three values; it ignores
  // those after the third.
  std::vector<float> CrosshairPosition;
  std::vector<float> CrosshairRotation;
  std::vector<float> CrosshairScale;
  std::vector<float> CameraHorizontalFreeRange;
  std::vector<float> CameraVerticalFreeRange;
  std::vector<float> HumanHorizontalFreeArea;
  std::vector<float> HumanVerticalFreeArea;
  float EyeCamReadyFOV = 0.0f;
  float EyeCamReadyPosZ = 0.0f;
  std::vector<float> HumanRotRatio;
  float BulletFlyRatio = 0.0f;
  float ShootingPreparationSpeed = 0.0f;
  float ShootingFocusDelay = 0.0f;
  float ShootingFocusDuration = 0.0f;
  std::int32_t ShotgunShrapnels = 0;
  float ShotgunRange = 0.0f;
  float ShotgunSensitivity = 0.0f;
  float CsGunSensitivity = 0.0f;

  std::int32_t Key() const { return id; }

  // For a field that GamePredata looks up by name, a renamed string or a changed type, such as
  // float to int32, makes it report that preset as missing and fail.
  template <class V>
  void Visit(V& v) {
    v("id", id);
    v("CrosshairPosition", CrosshairPosition);
    v("CrosshairRotation", CrosshairRotation);
    v("CrosshairScale", CrosshairScale);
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
};

}  // namespace kelvo

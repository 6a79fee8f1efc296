#pragma once
// Shooting tuning; the game reads row 1 into the shooting presets.
// Read-only once the tables are loaded; fields are listed once, in file order, in VisitFields.
#include <cstdint>
#include <string>
#include <vector>

namespace kelvo {

struct GameConfigDefine {
  static constexpr std::int32_t TableIndex = 3;
  static constexpr const char* TableName = "GameConfig";
  static constexpr const char* KeyName = "id";

  std::int32_t id = 0;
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

  template <class Self, class V>
  static void VisitFields(Self& self, V&& v) {
    v("id", self.id);
    v("CrosshairPosition", self.CrosshairPosition);
    v("CrosshairRotation", self.CrosshairRotation);
    v("CrosshairScale", self.CrosshairScale);
    v("CameraHorizontalFreeRange", self.CameraHorizontalFreeRange);
    v("CameraVerticalFreeRange", self.CameraVerticalFreeRange);
    v("HumanHorizontalFreeArea", self.HumanHorizontalFreeArea);
    v("HumanVerticalFreeArea", self.HumanVerticalFreeArea);
    v("EyeCamReadyFOV", self.EyeCamReadyFOV);
    v("EyeCamReadyPosZ", self.EyeCamReadyPosZ);
    v("HumanRotRatio", self.HumanRotRatio);
    v("BulletFlyRatio", self.BulletFlyRatio);
    v("ShootingPreparationSpeed", self.ShootingPreparationSpeed);
    v("ShootingFocusDelay", self.ShootingFocusDelay);
    v("ShootingFocusDuration", self.ShootingFocusDuration);
    v("ShotgunShrapnels", self.ShotgunShrapnels);
    v("ShotgunRange", self.ShotgunRange);
    v("ShotgunSensitivity", self.ShotgunSensitivity);
    v("CsGunSensitivity", self.CsGunSensitivity);
  }
};

}  // namespace kelvo

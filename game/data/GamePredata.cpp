#include "game/data/GamePredata.h"

#include <string>
#include <vector>

#include "engine/Core/Log.h"
#include "game/data/DataManager.h"
#include "game/data/TableData.h"

bool GamePredata::InitData() {
  if (!DataManager::Instance().csvData) {
    engine::Log::Error("GamePredata: no configuration tables loaded; the shooting presets cannot be filled");
    return false;
  }
  return InitData(*DataManager::Instance().csvData);
}

bool GamePredata::InitData(kelvo::TableData& tables) {
  kelvo::GameConfigDefine* row = tables.GetGameConfigByid(1);
  if (row == nullptr) {
    engine::Log::Error("GamePredata: GameConfig row 1 is missing; the shooting presets cannot be filled");
    return false;
  }
  struct Need {
    const char* name;
    const std::vector<float>& values;
    std::size_t count;
  };
  const Need needs[] = {
      {"CrosshairPosition", row->CrosshairPosition, 3},
      {"CrosshairRotation", row->CrosshairRotation, 3},
      {"CrosshairScale", row->CrosshairScale, 3},
      {"CameraHorizontalFreeRange", row->CameraHorizontalFreeRange, 2},
      {"CameraVerticalFreeRange", row->CameraVerticalFreeRange, 2},
      {"HumanHorizontalFreeArea", row->HumanHorizontalFreeArea, 2},
      {"HumanVerticalFreeArea", row->HumanVerticalFreeArea, 2},
      {"HumanRotRatio", row->HumanRotRatio, 2},
  };
  for (const Need& need : needs) {
    if (need.values.size() < need.count) {
      engine::Log::Error(std::string("GamePredata: GameConfig row 1 field ") + need.name + " holds " +
                         std::to_string(need.values.size()) + " values, needs " + std::to_string(need.count) +
                         "; the shooting presets cannot be filled");
      return false;
    }
  }
  const auto& p = row->CrosshairPosition;
  const auto& r = row->CrosshairRotation;
  const auto& s = row->CrosshairScale;
  CrosshairTrans = TransformCross(p[0], p[1], p[2], r[0], r[1], r[2], s[0], s[1], s[2]);
  CameraHorizontalFreeRange = {row->CameraHorizontalFreeRange[0], row->CameraHorizontalFreeRange[1]};
  CameraVerticalFreeRange = {row->CameraVerticalFreeRange[0], row->CameraVerticalFreeRange[1]};
  HumanHorizontalFreeArea = {row->HumanHorizontalFreeArea[0], row->HumanHorizontalFreeArea[1]};
  HumanVerticalFreeArea = {row->HumanVerticalFreeArea[0], row->HumanVerticalFreeArea[1]};
  EyeCamReadyFOV = row->EyeCamReadyFOV;
  EyeCamReadyPosZ = row->EyeCamReadyPosZ;
  HumanRotRatio = glm::vec2(row->HumanRotRatio[0], row->HumanRotRatio[1]);
  BulletFlyRatio = row->BulletFlyRatio;
  ShootingPreparationSpeed = row->ShootingPreparationSpeed;
  ShootingFocusDelay = row->ShootingFocusDelay;
  ShootingFocusDuration = row->ShootingFocusDuration;
  ShotgunShrapnels = row->ShotgunShrapnels;
  ShotgunRange = row->ShotgunRange;
  ShotgunSensitivity = row->ShotgunSensitivity;
  CsGunSensitivity = row->CsGunSensitivity;
  return true;
}

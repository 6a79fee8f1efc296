#pragma once
// One weapon: shop data, type, clip and battle values, attribute list.
// Read-only once the tables are loaded; fields are listed once, in file order, in VisitFields.
#include <cstdint>
#include <string>
#include <vector>

namespace kelvo {

struct WeaponDefine {
  static constexpr std::int32_t TableIndex = 10;
  static constexpr const char* TableName = "Weapon";
  static constexpr const char* KeyName = "id";

  std::int32_t id = 0;
  std::int32_t originalId = 0;
  std::string name;
  std::int32_t price = 0;
  std::string srcName;
  std::string skin;
  float shootingPreparationRatio = 0.0f;
  float bulletFlySpeed = 0.0f;
  float eyeCamReadyFOV = 0.0f;
  float eyeCamReadyPosZ = 0.0f;
  float scopeFOV = 0.0f;
  std::int32_t isCommon = 0;
  std::int32_t grade = 0;
  std::int32_t unlockLevel = 0;
  float displayPrepareSpeed = 0.0f;
  std::int32_t displayBulletSpeed = 0;
  std::int32_t displayScopeFOV = 0;
  std::int32_t weaponType = 0;
  std::int32_t currentcyType = 0;
  std::int32_t clipCapcity = 0;
  std::int32_t orderNum = 0;
  std::int32_t rewardFragmentCount = 0;
  std::int32_t maxFragmentCount = 0;
  std::vector<std::int32_t> properties;
  std::int32_t attack = 0;
  float speed = 0.0f;
  std::int32_t clip = 0;
  float reload = 0.0f;
  std::int32_t bulletLimit = 0;
  float restoreSpeed = 0.0f;

  std::int32_t Key() const { return id; }

  template <class Self, class V>
  static void VisitFields(Self& self, V&& v) {
    v("id", self.id);
    v("originalId", self.originalId);
    v("name", self.name);
    v("price", self.price);
    v("srcName", self.srcName);
    v("skin", self.skin);
    v("shootingPreparationRatio", self.shootingPreparationRatio);
    v("bulletFlySpeed", self.bulletFlySpeed);
    v("eyeCamReadyFOV", self.eyeCamReadyFOV);
    v("eyeCamReadyPosZ", self.eyeCamReadyPosZ);
    v("scopeFOV", self.scopeFOV);
    v("isCommon", self.isCommon);
    v("grade", self.grade);
    v("unlockLevel", self.unlockLevel);
    v("displayPrepareSpeed", self.displayPrepareSpeed);
    v("displayBulletSpeed", self.displayBulletSpeed);
    v("displayScopeFOV", self.displayScopeFOV);
    v("weaponType", self.weaponType);
    v("currentcyType", self.currentcyType);
    v("clipCapcity", self.clipCapcity);
    v("orderNum", self.orderNum);
    v("rewardFragmentCount", self.rewardFragmentCount);
    v("maxFragmentCount", self.maxFragmentCount);
    v("properties", self.properties);
    v("attack", self.attack);
    v("speed", self.speed);
    v("clip", self.clip);
    v("reload", self.reload);
    v("bulletLimit", self.bulletLimit);
    v("restoreSpeed", self.restoreSpeed);
  }
};

}  // namespace kelvo

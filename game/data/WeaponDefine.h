/*
 * Carries one weapon row as plain data, with zeros and empty strings until something fills it, and
 * offers the row to a visitor. Visit passes a field's name together with a reference to the
 * member, so the same listing can serve a visitor that writes into the row or one that only looks
 * at it. The static constants and Key give generic code the table's index, its name and the row's
 * key without naming a particular field.
 */
#pragma once
// One weapon: shop data, type, clip and battle values, attribute list.
// Read-only once the tables are loaded; fields are listed once, in file order, in Visit.
#include <cstdint>
#include <string>
#include <vector>

namespace kelvo {

struct WeaponDefine {
  // Passed to RowTag in TableTypes.h, index 10 gives (0x000A << 16) | 10 = 0x000A000A.
  static constexpr std::int32_t TableIndex = 10;
  static constexpr const char* TableName = "Weapon";
  // Has to stay equal to the name Visit gives the member that Key returns.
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

  // The names are literals, separate from the members: renaming a member leaves the name the
  // visitor sees unchanged, and a new field stays invisible to visitors until it has a call here,
  // at its place in the file order.
  template <class V>
  void Visit(V& v) {
    v("id", id);
    v("originalId", originalId);
    v("name", name);
    v("price", price);
    v("srcName", srcName);
    v("skin", skin);
    v("shootingPreparationRatio", shootingPreparationRatio);
    v("bulletFlySpeed", bulletFlySpeed);
    v("eyeCamReadyFOV", eyeCamReadyFOV);
    v("eyeCamReadyPosZ", eyeCamReadyPosZ);
    v("scopeFOV", scopeFOV);
    v("isCommon", isCommon);
    v("grade", grade);
    v("unlockLevel", unlockLevel);
    v("displayPrepareSpeed", displayPrepareSpeed);
    v("displayBulletSpeed", displayBulletSpeed);
    v("displayScopeFOV", displayScopeFOV);
    v("weaponType", weaponType);
    v("currentcyType", currentcyType);
    v("clipCapcity", clipCapcity);
    v("orderNum", orderNum);
    v("rewardFragmentCount", rewardFragmentCount);
    v("maxFragmentCount", maxFragmentCount);
    v("properties", properties);
    v("attack", attack);
    v("speed", speed);
    v("clip", clip);
    v("reload", reload);
    v("bulletLimit", bulletLimit);
    v("restoreSpeed", restoreSpeed);
  }
};

}  // namespace kelvo

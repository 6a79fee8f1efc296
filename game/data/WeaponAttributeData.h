#pragma once
// The per-weapon cache of attribute values by attribute type that the menus and the battle
// read, and the attribute provider over the weapon in use. A value of 0 is not remembered:
// it is worked out again from the save entry at every read. Shared instance for the run;
// main thread only.
#include <array>
#include <cstdint>
#include <map>

#include "game/data/AttributeDataBaseClass.h"

class WeaponAttributeData : public kelvo::AttributeDataBaseClass {
 public:
  WeaponAttributeData();
  ~WeaponAttributeData() override;

  static WeaponAttributeData& instance();
  // Makes the run's shared instance; called by the run's start.
  static void StartRun();

  std::int32_t m_currentUseWeaponType = 0;  // a weapon type number; 0 is the rifle
  std::map<std::int32_t, std::array<std::int32_t, attributeCount>> m_weaponAttributeDic;

  std::int32_t GetWeaponAttributeValue(std::int32_t weaponId, std::int32_t attributeType);
  // Types outside 0 to 14 are not cached (skipped).
  void SetWeaponAttributeValue(std::int32_t weaponId, std::int32_t attributeType, std::int32_t value);
  std::int32_t CurrentUseWeaponID() const;
  std::int32_t GetCurrentUseWeaponType() const { return m_currentUseWeaponType; }
  void SetCurrentUseWeaponType(std::int32_t type) { m_currentUseWeaponType = type; }
  std::int32_t GetScaling(std::int32_t attributeType);

  float GetScaling_WindResistance() override { return Percent(1); }
  float GetScaling_ScopeFOVMax() override { return Percent(2); }
  float GetScaling_ShotgunRangeRatio() override { return Percent(3); }
  float GetScaling_PhysicalIntervals() override { return Percent(4); }
  float GetScaling_Dollars() override { return Percent(5); }
  std::int32_t GetWeiLi() override { return GetScaling(6); }
  std::int32_t GetWeiLi(std::int32_t weaponType) override;
  std::int32_t GetCrits() override { return GetScaling(7); }
  float GetCriticalHit() override { return Percent(8); }
  float GetReloadSpeed() override { return Percent(9); }
  std::int32_t GetTalentPoint() override { return GetScaling(10); }
  float GetScaling_TalentPoint() override { return Percent(11); }
  std::int32_t GetDollars() override { return GetScaling(12); }
  float GetScaling_WeiLi() override { return Percent(13); }
  float GetScaling_WeiLi(std::int32_t weaponType) override;
  std::int32_t GetPhysicalStandardPlus() override { return GetScaling(14); }

 private:
  float Percent(std::int32_t type) { return static_cast<float>(GetScaling(type)) / 100.0f; }
};

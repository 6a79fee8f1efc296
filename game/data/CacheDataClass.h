#pragma once
// The growth rule of weapon attributes (the talent value) and the summing front over the
// attribute providers (the run's WeaponAttributeData). Static; main thread.
#include <cstdint>
#include <vector>

#include "game/data/AttributeDataBaseClass.h"
#include "game/data/WeaponPropertyDefine.h"

namespace kelvo {

class CacheDataClass {
 public:
  // ratioType 0: baseValue + level x increaseParam (32-bit integers); 1: baseValue multiplied
  // level times by (increaseParam / 100 + 1) in single precision; else, or no row, 0.
  static float CalculationTalentValue(const WeaponPropertyDefine* row, std::int32_t level);

  static std::vector<AttributeDataBaseClass*>& m_attributeDataBaseClassArray();
  static std::vector<AttributeDataBaseClass*>& m_environmentalAddition();
  static AttributeDataBaseClass* currentEnvironmentalAddition() { return nullptr; }

  static float GetScaling_WindResistance();
  static float GetScaling_ScopeFOVMax();
  static float GetScaling_ShotgunRangeRatio();
  static float GetScaling_PhysicalIntervals();
  static float GetCriticalHit();
  static float GetReloadSpeed();
  static std::int32_t GetCrits(std::int32_t base);
  static std::int32_t GetPhysicalStandardPlus(std::int32_t base);
  static std::int32_t GetDollars(std::int32_t base);
  static std::int32_t GetTalentPoint(std::int32_t base);
  static std::int32_t GetWeiLi(std::int32_t base);
  static std::int32_t GetWeiLi(std::int32_t base, std::int32_t weaponType);
};

}  // namespace kelvo

#pragma once
// A provider of weapon attribute values by attribute type; every value is 0 unless a
// provider says otherwise. Providers are summed by kelvo::CacheDataClass.
#include <cstdint>

namespace kelvo {

class AttributeDataBaseClass {
 public:
  // Attribute slots 0 to 14 (slot 0 unused); a slot is a WeaponProperty row's propertyType.
  static constexpr int attributeCount = 15;

  virtual ~AttributeDataBaseClass() = default;
  virtual float GetScaling_WindResistance() { return 0; }
  virtual float GetScaling_ScopeFOVMax() { return 0; }
  virtual float GetScaling_ShotgunRangeRatio() { return 0; }
  virtual float GetScaling_PhysicalIntervals() { return 0; }
  virtual float GetScaling_Dollars() { return 0; }
  virtual std::int32_t GetWeiLi() { return 0; }
  virtual std::int32_t GetWeiLi(std::int32_t /*weaponType*/) { return 0; }
  virtual std::int32_t GetCrits() { return 0; }
  virtual float GetCriticalHit() { return 0; }
  virtual float GetReloadSpeed() { return 0; }
  virtual std::int32_t GetTalentPoint() { return 0; }
  virtual float GetScaling_TalentPoint() { return 0; }
  virtual std::int32_t GetDollars() { return 0; }
  virtual float GetScaling_WeiLi() { return 0; }
  virtual float GetScaling_WeiLi(std::int32_t /*weaponType*/) { return 0; }
  virtual std::int32_t GetPhysicalStandardPlus() { return 0; }
};

}  // namespace kelvo

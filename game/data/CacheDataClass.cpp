/*
 * Answers weapon attribute queries by asking every registered provider for one value and adding
 * the answers. The getters go through Sum, which walks the list from
 * m_attributeDataBaseClassArray; that list is filled on first access and kept in RunState. Some
 * getters return the bare sum, some a multiplier around 1, and some apply the sum to a base passed
 * by the caller. CalculationTalentValue stands apart: it touches no provider and works from one
 * property row and a level.
 */
#include "game/data/CacheDataClass.h"

#include "game/data/WeaponAttributeData.h"
#include "game/core/RunState.h"

namespace kelvo {

namespace {
// Callers name R explicitly, so integer attributes are added as integers without passing through
// float. An empty list gives 0. Entries are dereferenced unchecked, so the list must not hold
// null.
template <class R, class F>
R Sum(F&& f) {
  R total = 0;
  for (AttributeDataBaseClass* p : CacheDataClass::m_attributeDataBaseClassArray()) total += f(*p);
  return total;
}
// Drops the fraction toward zero: 2.9 becomes 2 and -2.9 becomes -2. The value must fit in 32
// bits, as the cast is undefined beyond that.
std::int32_t Trunc(float v) { return static_cast<std::int32_t>(v); }
}  // namespace

// With baseValue 10, increaseParam 3 and level 4, ratioType 0 gives 10 + 4 x 3 = 22. With
// baseValue 100, increaseParam 10 and level 2, ratioType 1 gives about 100 x 1.1 x 1.1 = 121.
float CacheDataClass::CalculationTalentValue(const WeaponPropertyDefine* row, std::int32_t level) {
  if (!row) return 0.0f;
  switch (row->ratioType) {
    case 0: {
      // Wrapping 32-bit arithmetic, computed unsigned so an overflow is defined.
      const auto v = static_cast<std::uint32_t>(row->baseValue) +
                     static_cast<std::uint32_t>(level) * static_cast<std::uint32_t>(row->increaseParam);
      // Going back through int32 restores negative results before the conversion; float holds
      // integers exactly only up to 16777216 in magnitude.
      return static_cast<float>(static_cast<std::int32_t>(v));
    }
    case 1: {
      float value = static_cast<float>(row->baseValue);
      // The division is done in float; in integers an increaseParam of 5 would give 0 and no
      // growth.
      const float factor = static_cast<float>(row->increaseParam) / 100.0f + 1.0f;
      // Rounds after each step, so a single power call could differ in the last digits. A level of
      // 0 or less leaves baseValue unchanged.
      for (std::int32_t i = 0; i < level; ++i) value *= factor;
      return value;
    }
    default:
      return 0.0f;
  }
}

namespace {
// The run's attribute providers: the run's WeaponAttributeData, from the first use on.
struct Providers {
  // Kept apart from the list's size, so a list that a caller has emptied is not filled again.
  bool filled = false;
  std::vector<AttributeDataBaseClass*> providers;
  std::vector<AttributeDataBaseClass*> environmental;
};
}  // namespace

std::vector<AttributeDataBaseClass*>& CacheDataClass::m_attributeDataBaseClassArray() {
  Providers& p = RunState::Get<Providers>();
  if (!p.filled) {
    p.filled = true;
    // The list only borrows the pointer; it does not own the provider.
    p.providers = {&WeaponAttributeData::instance()};
  }
  return p.providers;
}

std::vector<AttributeDataBaseClass*>& CacheDataClass::m_environmentalAddition() {
  return RunState::Get<Providers>().environmental;
}

float CacheDataClass::GetScaling_WindResistance() {
  return Sum<float>([](AttributeDataBaseClass& p) { return p.GetScaling_WindResistance(); });
}
float CacheDataClass::GetScaling_ScopeFOVMax() {
  return Sum<float>([](AttributeDataBaseClass& p) { return p.GetScaling_ScopeFOVMax(); });
}
float CacheDataClass::GetScaling_ShotgunRangeRatio() {
  // Shares add up rather than compound: 0.1 and 0.2 from two providers give 1.3, not 1.32.
  return 1.0f + Sum<float>([](AttributeDataBaseClass& p) { return p.GetScaling_ShotgunRangeRatio(); });
}
float CacheDataClass::GetScaling_PhysicalIntervals() {
  return 1.0f + Sum<float>([](AttributeDataBaseClass& p) { return p.GetScaling_PhysicalIntervals(); });
}
float CacheDataClass::GetCriticalHit() {
  return 1.0f + Sum<float>([](AttributeDataBaseClass& p) { return p.GetCriticalHit(); });
}
float CacheDataClass::GetReloadSpeed() {
  return 1.0f + Sum<float>([](AttributeDataBaseClass& p) { return p.GetReloadSpeed(); });
}
std::int32_t CacheDataClass::GetCrits(std::int32_t base) {
  return base + Sum<std::int32_t>([](AttributeDataBaseClass& p) { return p.GetCrits(); });
}
std::int32_t CacheDataClass::GetPhysicalStandardPlus(std::int32_t base) {
  return base + Sum<std::int32_t>([](AttributeDataBaseClass& p) { return p.GetPhysicalStandardPlus(); });
}
std::int32_t CacheDataClass::GetDollars(std::int32_t base) {
  const float scale = Sum<float>([](AttributeDataBaseClass& p) { return p.GetScaling_Dollars(); });
  // Only the scaled base is truncated; the flat amounts are added afterwards as integers. Base 105
  // with scale 0.1 and a flat 20 gives 115 + 20 = 135.
  return Sum<std::int32_t>([](AttributeDataBaseClass& p) { return p.GetDollars(); }) +
         Trunc((1.0f + scale) * static_cast<float>(base));
}
std::int32_t CacheDataClass::GetTalentPoint(std::int32_t base) {
  const float scale = Sum<float>([](AttributeDataBaseClass& p) { return p.GetScaling_TalentPoint(); });
  return Sum<std::int32_t>([](AttributeDataBaseClass& p) { return p.GetTalentPoint(); }) +
         Trunc((1.0f + scale) * static_cast<float>(base));
}
std::int32_t CacheDataClass::GetWeiLi(std::int32_t base) {
  const float scale = Sum<float>([](AttributeDataBaseClass& p) { return p.GetScaling_WeiLi(); });
  const auto add = Sum<std::int32_t>([](AttributeDataBaseClass& p) { return p.GetWeiLi(); });
  // Here the flat amount joins before truncation, which matters below zero: base 5, scale 0.5 and
  // add -10 give -2.5, so -2, where truncating first would give -3.
  return Trunc((1.0f + scale) * static_cast<float>(base) + static_cast<float>(add));
}
// Calls the overloads that take a weapon type. A provider that overrides only the plain ones adds
// 0 here.
std::int32_t CacheDataClass::GetWeiLi(std::int32_t base, std::int32_t weaponType) {
  const float scale =
      Sum<float>([weaponType](AttributeDataBaseClass& p) { return p.GetScaling_WeiLi(weaponType); });
  const auto add =
      Sum<std::int32_t>([weaponType](AttributeDataBaseClass& p) { return p.GetWeiLi(weaponType); });
  return Trunc((1.0f + scale) * static_cast<float>(base) + static_cast<float>(add));
}

}  // namespace kelvo

#pragma once
// One upgradable weapon attribute: base value, growth rule and cap.
// Read-only once the tables are loaded; fields are listed once, in file order, in VisitFields.
#include <cstdint>
#include <string>

namespace kelvo {

struct WeaponPropertyDefine {
  static constexpr std::int32_t TableIndex = 12;
  static constexpr const char* TableName = "WeaponProperty";
  static constexpr const char* KeyName = "ID";

  std::int32_t ID = 0;
  std::string propertyName;
  std::string propertyInfo;
  std::int32_t propertyType = 0;
  std::int32_t baseValue = 0;
  std::int32_t ratioType = 0;
  std::int32_t increaseParam = 0;
  std::int32_t cost = 0;
  std::int32_t costRatioType = 0;
  std::int32_t costRatio = 0;
  std::int32_t costMoneyType = 0;
  std::int32_t maxLevel = 0;
  std::int32_t AwardWeaponID = 0;
  std::int32_t attributeType = 0;

  std::int32_t Key() const { return ID; }

  template <class Self, class V>
  static void VisitFields(Self& self, V&& v) {
    v("ID", self.ID);
    v("propertyName", self.propertyName);
    v("propertyInfo", self.propertyInfo);
    v("propertyType", self.propertyType);
    v("baseValue", self.baseValue);
    v("ratioType", self.ratioType);
    v("increaseParam", self.increaseParam);
    v("cost", self.cost);
    v("costRatioType", self.costRatioType);
    v("costRatio", self.costRatio);
    v("costMoneyType", self.costMoneyType);
    v("maxLevel", self.maxLevel);
    v("AwardWeaponID", self.AwardWeaponID);
    v("attributeType", self.attributeType);
  }
};

}  // namespace kelvo

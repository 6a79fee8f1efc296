#pragma once
// One upgradable weapon attribute: base value, growth rule and cap.
// Read-only once the tables are loaded; fields are listed once, in file order, in Visit.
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

  template <class V>
  void Visit(V& v) {
    v("ID", ID);
    v("propertyName", propertyName);
    v("propertyInfo", propertyInfo);
    v("propertyType", propertyType);
    v("baseValue", baseValue);
    v("ratioType", ratioType);
    v("increaseParam", increaseParam);
    v("cost", cost);
    v("costRatioType", costRatioType);
    v("costRatio", costRatio);
    v("costMoneyType", costMoneyType);
    v("maxLevel", maxLevel);
    v("AwardWeaponID", AwardWeaponID);
    v("attributeType", attributeType);
  }
};

}  // namespace kelvo

#pragma once
// One attribute of a saved weapon: which WeaponProperty row and its strengthened level.
#include <cstdint>

namespace kelvo {

struct AttributeUpdateInfo {
  bool isNoDefault = false;
  std::int32_t attributeID = 0;  // WeaponProperty id
  std::int32_t attributeLevel = 0;
  std::int32_t attributeType = 0;  // the row's propertyType when the entry was made; -1 without a row

  bool IsNull() const { return !isNoDefault; }
  bool operator==(const AttributeUpdateInfo&) const = default;

  template <class V>
  void Visit(V& v) {
    v("isNoDefault", isNoDefault);
    v("attributeID", attributeID);
    v("attributeLevel", attributeLevel);
    v("attributeType", attributeType);
  }
};

}  // namespace kelvo

#pragma once
// The save entry of one weapon: identity, state, attribute levels (absent until built).
#include <cstdint>
#include <optional>
#include <vector>

#include "game/data/AttributeUpdateInfo.h"
#include "game/data/SaveFieldKinds.h"
#include "game/data/WeaponBaseData.h"

namespace kelvo {

struct WeaponSaveInfo {
  bool isNoDefault = false;
  WeaponBaseData weaponBaseData;
  std::optional<std::vector<AttributeUpdateInfo>> attributeList;
  std::int32_t nextWeaponID = 0;

  bool IsNull() const { return !isNoDefault; }
  bool operator==(const WeaponSaveInfo&) const = default;

  template <class V>
  void Visit(V& v) {
    v("isNoDefault", isNoDefault);
    v("weaponBaseData", weaponBaseData);
    v("attributeList", attributeList);
    v("nextWeaponID", nextWeaponID);
  }
};

}  // namespace kelvo

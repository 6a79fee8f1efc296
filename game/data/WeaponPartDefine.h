#pragma once
// One visible part of a weapon model and the attribute level that shows it.
// Read-only once the tables are loaded; fields are listed once, in file order, in Visit.
#include <cstdint>
#include <string>
#include <vector>

namespace kelvo {

struct WeaponPartDefine {
  static constexpr std::int32_t TableIndex = 11;
  static constexpr const char* TableName = "WeaponPart";
  static constexpr const char* KeyName = "id";

  std::int32_t id = 0;
  std::int32_t weaponID = 0;
  std::int32_t partType = 0;
  std::vector<float> muzzlePos;
  std::int32_t equipLevel = 0;
  std::string gameObjectName;

  std::int32_t Key() const { return id; }

  template <class V>
  void Visit(V& v) {
    v("id", id);
    v("weaponID", weaponID);
    v("partType", partType);
    v("muzzlePos", muzzlePos);
    v("equipLevel", equipLevel);
    v("gameObjectName", gameObjectName);
  }
};

}  // namespace kelvo

#pragma once
// Battlefield shape: the resource to load, how to load it, its ambient sound and particles.
// Read-only once the tables are loaded; fields are listed once, in file order, in Visit.
#include <cstdint>
#include <string>
#include <vector>

namespace kelvo {

struct FieldShapeDataDefine {
  static constexpr std::int32_t TableIndex = 2;
  static constexpr const char* TableName = "FieldShapeData";
  static constexpr const char* KeyName = "ID";

  std::int32_t ID = 0;
  std::string ResourceName;
  std::string EnvSoundName;
  std::string EnvParticleName;
  std::vector<std::string> AttendAnim;
  std::int32_t LoadMethod = 0;

  std::int32_t Key() const { return ID; }

  template <class V>
  void Visit(V& v) {
    v("ID", ID);
    v("ResourceName", ResourceName);
    v("EnvSoundName", EnvSoundName);
    v("EnvParticleName", EnvParticleName);
    v("AttendAnim", AttendAnim);
    v("LoadMethod", LoadMethod);
  }
};

}  // namespace kelvo

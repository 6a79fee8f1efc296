#pragma once
// One sound: its id (the sound enumeration's number), clip name and volume.
// Read-only once the tables are loaded; fields are listed once, in file order, in Visit.
#include <cstdint>
#include <string>

namespace kelvo {

struct SoundDefine {
  static constexpr std::int32_t TableIndex = 7;
  static constexpr const char* TableName = "Sound";
  static constexpr const char* KeyName = "ID";

  std::int32_t ID = 0;
  std::string name;
  std::int32_t vol = 0;

  std::int32_t Key() const { return ID; }

  template <class V>
  void Visit(V& v) {
    v("ID", ID);
    v("name", name);
    v("vol", vol);
  }
};

}  // namespace kelvo

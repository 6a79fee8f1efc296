#pragma once
// Battlefield of one level: its shape, the level whose rounds it uses and the shooter's position.
// Read-only once the tables are loaded; fields are listed once, in file order, in Visit.
#include <cstdint>
#include <string>
#include <vector>

namespace kelvo {

struct FieldDataDefine {
  static constexpr std::int32_t TableIndex = 1;
  static constexpr const char* TableName = "FieldData";
  static constexpr const char* KeyName = "ID";

  std::int32_t ID = 0;
  std::int32_t RoundFactorGroupID = 0;
  std::int32_t FieldShapeID = 0;
  std::vector<std::int32_t> DefaultPlayerPos;
  std::string Mark;

  std::int32_t Key() const { return ID; }

  template <class V>
  void Visit(V& v) {
    v("ID", ID);
    v("RoundFactorGroupID", RoundFactorGroupID);
    v("FieldShapeID", FieldShapeID);
    v("DefaultPlayerPos", DefaultPlayerPos);
    v("Mark", Mark);
  }
};

}  // namespace kelvo

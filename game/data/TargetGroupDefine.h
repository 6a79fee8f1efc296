#pragma once
// One member of a target group: joins a group id to a target id.
// Read-only once the tables are loaded; fields are listed once, in file order, in Visit.
#include <cstdint>
#include <string>

namespace kelvo {

struct TargetGroupDefine {
  static constexpr std::int32_t TableIndex = 9;
  static constexpr const char* TableName = "TargetGroup";
  static constexpr const char* KeyName = "ID";

  std::int32_t ID = 0;
  std::int32_t GroupID = 0;
  std::int32_t TargetID = 0;

  std::int32_t Key() const { return ID; }

  template <class V>
  void Visit(V& v) {
    v("ID", ID);
    v("GroupID", GroupID);
    v("TargetID", TargetID);
  }
};

}  // namespace kelvo

#pragma once
// Challenge of one level: its constraint (time limit or counted shots) and score thresholds.
// Read-only once the tables are loaded; fields are listed once, in file order, in Visit.
#include <cstdint>
#include <string>
#include <vector>

namespace kelvo {

struct ChallengeDataDefine {
  static constexpr std::int32_t TableIndex = 0;
  static constexpr const char* TableName = "ChallengeData";
  static constexpr const char* KeyName = "ID";

  std::int32_t ID = 0;
  std::int32_t FieldID = 0;
  std::int32_t DecStaminaCnt = 0;
  std::int32_t ConstraintType = 0;
  std::int32_t ConstraintValue = 0;
  std::vector<std::int32_t> Condition;
  std::int32_t Reward_ID_1 = 0;

  std::int32_t Key() const { return ID; }

  template <class V>
  void Visit(V& v) {
    v("ID", ID);
    v("FieldID", FieldID);
    v("DecStaminaCnt", DecStaminaCnt);
    v("ConstraintType", ConstraintType);
    v("ConstraintValue", ConstraintValue);
    v("Condition", Condition);
    v("Reward_ID_1", Reward_ID_1);
  }
};

}  // namespace kelvo

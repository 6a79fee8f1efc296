#pragma once
// One reward entry; loaded and indexed, not read by the game.
// Read-only once the tables are loaded; fields are listed once, in file order, in Visit.
#include <cstdint>
#include <string>

namespace kelvo {

struct RewardDatasDefine {
  static constexpr std::int32_t TableIndex = 6;
  static constexpr const char* TableName = "RewardDatas";
  static constexpr const char* KeyName = "ID";

  std::int32_t ID = 0;
  std::int32_t RewardID = 0;
  std::string Name;
  std::int32_t RewardType = 0;
  std::int32_t RewardCount = 0;
  std::string RewardIcon;
  std::int32_t RewardWeights = 0;

  std::int32_t Key() const { return ID; }

  template <class V>
  void Visit(V& v) {
    v("ID", ID);
    v("RewardID", RewardID);
    v("Name", Name);
    v("RewardType", RewardType);
    v("RewardCount", RewardCount);
    v("RewardIcon", RewardIcon);
    v("RewardWeights", RewardWeights);
  }
};

}  // namespace kelvo

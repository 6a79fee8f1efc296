#pragma once
// The best medal of one level as the save file keeps it (a value record).
#include <cstdint>

namespace kelvo {

struct MedalData {
  std::int32_t ID = 0;     // level id
  std::int16_t Medal = 0;  // a KT::Data::ShootPhase value

  bool operator==(const MedalData&) const = default;

  template <class V>
  void Visit(V& v) {
    v("ID", ID);
    v("Medal", Medal);
  }
};

}  // namespace kelvo

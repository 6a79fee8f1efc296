#pragma once
// One hit of a shot. Only the fields the battle records read are here; the shot code owns
// the full record.
#include <cstdint>

class ShootResult {
 public:
  std::int32_t id = 0;        // target id
  std::int32_t hitScore = 0;  // ring score of the hit zone
};

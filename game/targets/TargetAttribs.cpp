/*
 * Reads an attribute number in two ways: as a whole value to see whether it stops an arrow, and
 * flag by flag to find its distance limit.
 */
#include "game/targets/TargetAttribs.h"

bool TargetAttriExt::StopsArrow(std::int32_t attrib) {
  // The whole number must match: 16 and 48 give true, but 24 (8 + 16) falls to the default.
  switch (attrib) {
    case 0: case 1: case 2: case 8: case 16: case 32: case 48: case 64: case 128:
      return true;
    default:
      return false;  // 4 is penetrative; any combination of flags never stops a shot
  }
}

// Larger limits are tested first, so the largest wins when several flags are set; 0 means no limit
// flag.
std::int32_t TargetAttriExt::DistanceLimit(std::int32_t attrib) {
  if (check(attrib, TargetAttribs::Limit_Distance_3)) return 3;
  if (check(attrib, TargetAttribs::Limit_Distance_2)) return 2;
  if (check(attrib, TargetAttribs::Limit_Distance_1)) return 1;
  return 0;
}

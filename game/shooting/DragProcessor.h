#pragma once
// LEAST FORM, until the battle's touch input lands: only the call the level end makes and the
// switch the start of play sets (drags reach the shooter only while it is on; reset with the
// run). The drag source itself (touch tracking, listeners) replaces this file; until then
// there are no drags to clear.
namespace KT::Util {

class DragProcessor {
 public:
  static void ClearAll() { IsActivated = false; }
  static inline bool IsActivated = false;
};

}  // namespace KT::Util

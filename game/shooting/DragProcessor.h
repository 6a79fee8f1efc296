#pragma once
// LEAST FORM, until the battle's touch input lands: only the call the level end makes. The
// drag source itself (touch tracking, listeners) replaces this file; until then there are no
// drags to clear.
namespace KT::Util {

class DragProcessor {
 public:
  static void ClearAll() {}
};

}  // namespace KT::Util

#pragma once
// A marker the floating-word objects of the battle HUD carry; it has no fields and no
// behaviour.
#include "engine/Core/Component.h"

namespace kelvo::ui {

class FightFloatingWord : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}
};

}  // namespace kelvo::ui

#pragma once
// STAND-IN, until the touch tips land: the least the battle view calls on the tips manager of
// the battle UI root (its quit hook and its interrupt).
#include "engine/Core/Action.h"
#include "engine/Core/Component.h"

class TouchTipsManager : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}
  void interrupt() { ++interrupts; }
  engine::Action<> doQuitWork;
  int interrupts = 0;
};

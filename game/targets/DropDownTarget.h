#pragma once
// LEAST FORM, until the falling-target behaviour lands: the behaviour kind the battle mediator
// tests for (a dropped target must land before the settlement). It keeps every slot of the
// base; the falling-target code replaces this file.
#include "game/targets/AnimationPlayer.h"

class DropDownTarget : public AnimationPlayer {
 public:
  template <class V>
  void Visit(V&) {}
  // Opens the target's bodies and lets it fall; nothing in this least form.
  virtual void OpenRigiAndDropDown() {}
};

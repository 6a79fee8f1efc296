#pragma once
// STAND-IN for the breakable prop's behaviour, built beside this file's users by the breakable
// props' own code: only what the prop mover needs of it (it is a target behaviour, so its
// target names the carried targets). Breaking, blasts and openings are not here.
#include "game/targets/AnimationPlayer.h"

class PhysicPlayBreakCtrl : public AnimationPlayer {
 public:
  template <class V>
  void Visit(V&) {}
};

#pragma once
// STAND-IN until the prop movers land: the one member of the parabola mover that opening a
// breakable prop sets (it arms the flight). Not registered as a component; the movers' own
// header replaces this file.
#include "engine/Core/Component.h"

class PhysicPlayParabolaCtrl : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}
  bool IsRiseUp = false;  // armed: waiting to leave its rest point
};

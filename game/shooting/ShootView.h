#pragma once
// LEAST FORM, until the battle view lands: the battle view component with the wind flag the
// level end hands on to a replayed level (reset with the run, game/GameRun.cpp) and the gun
// attribute show the weapon swap starts (counted for tests).
#include "engine/Core/Component.h"

class ShootView : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}

  void InitGunAttribute() { ++gunAttributeShows; }

  static inline bool IsOpenWindScrene = false;
  int gunAttributeShows = 0;
};

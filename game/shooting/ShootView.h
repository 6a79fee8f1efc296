#pragma once
// LEAST FORM, until the battle view lands: only the wind flag the level end hands on to a
// replayed level. Reset with the run (game/GameRun.cpp).
class ShootView {
 public:
  static inline bool IsOpenWindScrene = false;
};

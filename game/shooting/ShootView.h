#pragma once
// LEAST FORM, until the battle view lands: the view calls the shooter makes (weapon-switch
// button, aim-cancel and cancel-button switches, the gun attributes at battle start), which
// count their calls, and the wind flag the level end hands on to a replayed level (reset with
// the run, game/GameRun.cpp).
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"

class BaseShootView : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}
};

class ShootView : public BaseShootView {
 public:
  template <class V>
  void Visit(V& v) {
    v("weaponDepot", weaponDepot);
  }
  static inline bool IsOpenWindScrene = false;

  void AimCancel(bool) { ++aimCancelCalls; }
  void CancelBtnContrl(bool on) { cancelBtnOn = on; }
  void InitGunAttribute() { ++gunAttributeCalls; }

  engine::Ref<engine::Button> weaponDepot;
  int aimCancelCalls = 0;
  int gunAttributeCalls = 0;
  bool cancelBtnOn = false;
};

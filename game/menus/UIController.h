#pragma once
// Maps the device's back key (Escape) to the quit panel of the current user game state: the
// battle's pause panel in a battle, the menu's quit panel in the menu, nothing on the splash.
// In developer builds (setting "developer.enabled", off by default) two more keys: E shows a
// test tip, keypad Enter rebuilds the player's weapon records. A scene component kept across
// scene loads.
#include "engine/Core/Component.h"

class UIController : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}
  void Update() override;
};

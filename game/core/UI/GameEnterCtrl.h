#pragma once
// The level flow's enter-button animation controller; entering has no effect of its own.
#include "engine/Core/Component.h"

class GameEnterCtrl : public engine::Component {
 public:
  void OnEnter() {}
};

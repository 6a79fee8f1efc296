#pragma once
// Frame-rate setter of test scenes: asks for 60 frames per second when created.
#include "engine/Core/Component.h"

class FullTurbo : public engine::Component {
 public:
  void Awake() override;
};

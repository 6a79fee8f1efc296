#pragma once
// Keeps its scene object alive across scene loads from its first frame on, then removes
// itself (the component only).
#include "engine/Core/Component.h"

class DontDestroy : public engine::Component {
 public:
  void Start() override;
};

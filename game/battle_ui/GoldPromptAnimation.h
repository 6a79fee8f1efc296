#pragma once
// A marker on the coin prompts of the coin fly-in art; it has no fields and no behaviour.
#include "engine/Core/Component.h"

class GoldPromptAnimation : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}
};

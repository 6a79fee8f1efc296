#pragma once
// A marker component some equipment templates carry; it has no fields and does nothing.
#include "engine/Core/Component.h"

class PlayerMeshLoader : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}
};

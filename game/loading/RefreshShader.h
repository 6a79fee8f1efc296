#pragma once
// Re-binds the shader of its renderer's shared material by the shader's own name before the
// first frame, for objects whose shader reference came broken out of a bundle.
#include "engine/Core/Component.h"

class RefreshShader : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}
  void Start() override;
};

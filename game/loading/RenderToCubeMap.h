#pragma once
// Authoring helper: renders the six faces seen from Target's position into newOne with a
// temporary camera that lives only for the call.
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Render/RenderTexture.h"

class RenderToCubeMap : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("Target", Target);
    v("newOne", newOne);
  }
  // False (nothing rendered) without Target or newOne.
  bool renderToCubemap();

  engine::Ref<engine::Transform> Target;
  engine::Ref<engine::RenderTexture> newOne;
};

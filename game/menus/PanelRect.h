#pragma once
// Stretches a full-screen panel's root over its layer node: anchors (0, 0) to (1, 1), no
// offsets.
#include "engine/Core/GameObject.h"
#include "engine/UI/RectTransform.h"

namespace menuui {

inline void StretchOverParent(engine::GameObject* root) {
  auto* rect = root ? dynamic_cast<engine::RectTransform*>(root->GetTransform()) : nullptr;
  if (!rect) return;
  rect->SetAnchorMin(glm::vec2(0.0f));
  rect->SetAnchorMax(glm::vec2(1.0f));
  rect->SetOffsetMin(glm::vec2(0.0f));
  rect->SetOffsetMax(glm::vec2(0.0f));
}

}  // namespace menuui

#pragma once
// Alpha, interactivity and ray-cast blocking for a whole subtree; groups multiply down the
// hierarchy unless one ignores its parents.
#include "engine/Core/Component.h"
#include "engine/UI/ICanvasRaycastFilter.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component, public ICanvasRaycastFilter {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  template <class V>
  void Visit(V& v) {
    v("alpha", alpha);
    v("interactable", interactable);
    v("blocksRaycasts", blocksRaycasts);
    v("ignoreParentGroups", ignoreParentGroups);
  }

  float GetAlpha() const { return alpha; }
  // Clamped to [0, 1].
  void SetAlpha(float a);

  bool IsRaycastLocationValid(glm::vec2 screenPoint, Component* eventCamera) const override;

  // Product of the alphas of the enabled groups at and above `go`.
  static float InheritedAlpha(const GameObject* go);
  // False when an enabled group at or above `go` is not interactable.
  static bool InheritedInteractable(const GameObject* go);
};

}  // namespace engine

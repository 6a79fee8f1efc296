/*
 * Answers what alpha and interactivity an object inherits by climbing from it through its parents
 * and reading the enabled groups.
 */
#include "engine/UI/CanvasGroup.h"

#include <algorithm>

#include "engine/Core/GameObject.h"

namespace engine {

void CanvasGroup::SetAlpha(float a) { alpha = std::clamp(a, 0.0f, 1.0f); }

bool CanvasGroup::IsRaycastLocationValid(glm::vec2, Component*) const { return blocksRaycasts; }

float CanvasGroup::InheritedAlpha(const GameObject* go) {
  float a = 1.0f;
  for (const GameObject* g = go; g; g = g->ParentObject()) {
    bool stop = false;
    for (CanvasGroup* cg : g->GetComponents<CanvasGroup>()) {
      if (!cg->GetEnabled()) continue;
      // Clamped again because alpha is a public field; 0.5 here and 0.5 on a parent give 0.25.
      a *= std::clamp(cg->alpha, 0.0f, 1.0f);
      if (cg->ignoreParentGroups) stop = true;
    }
    if (stop) break;
  }
  return a;
}

bool CanvasGroup::InheritedInteractable(const GameObject* go) {
  for (const GameObject* g = go; g; g = g->ParentObject()) {
    bool stop = false;
    for (CanvasGroup* cg : g->GetComponents<CanvasGroup>()) {
      if (!cg->GetEnabled()) continue;
      if (!cg->interactable) return false;
      // Only flagged, so further groups on this same object still count before the climb ends.
      if (cg->ignoreParentGroups) stop = true;
    }
    if (stop) break;
  }
  return true;
}

}  // namespace engine

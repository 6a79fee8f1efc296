/*
 * Scans the components on a rect's object and reduces their answers to one property getter to a
 * single number. The size getters pass one lambda per axis to the same scan, so the selection rule
 * sits in one place; axis 0 is width and other values mean height.
 */
#include "engine/UI/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "engine/Core/GameObject.h"
#include "engine/UI/ILayoutElement.h"
#include "engine/UI/RectTransform.h"

namespace engine {

float LayoutUtility::GetLayoutProperty(const RectTransform* rect, float (*property)(const ILayoutElement&),
                                       float defaultValue, const ILayoutElement** source) {
  if (source) *source = nullptr;
  if (!rect || !rect->GetGameObject()) return 0.0f;
  float best = defaultValue;
  // A first answer with a priority above INT_MIN replaces the default, even when it is smaller.
  int priority = INT_MIN;
  for (Component* c : rect->GetGameObject()->GetAllComponents()) {
    const ILayoutElement* e = c->AsLayoutElement();
    if (!e || !c->IsActiveAndEnabled()) continue;
    int p = e->GetLayoutPriority();
    if (p < priority) continue;
    float v = property(*e);
    // A negative value means no opinion. Skipping it before the priority is raised lets a lower
    // element answer: priority 2 gives -1, priority 1 gives 30, the result is 30.
    if (v < 0.0f) continue;
    if (p > priority) {
      best = v;
      priority = p;
      if (source) *source = e;
    } else if (v > best) {
      best = v;
      if (source) *source = e;
    }
  }
  return best;
}

float LayoutUtility::GetMinSize(const RectTransform* r, int axis) {
  return axis == 0 ? GetLayoutProperty(r, [](const ILayoutElement& e) { return e.GetMinWidth(); }, 0.0f)
                   : GetLayoutProperty(r, [](const ILayoutElement& e) { return e.GetMinHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform* r, int axis) {
  float pref = axis == 0
                   ? GetLayoutProperty(r, [](const ILayoutElement& e) { return e.GetPreferredWidth(); }, 0.0f)
                   : GetLayoutProperty(r, [](const ILayoutElement& e) { return e.GetPreferredHeight(); }, 0.0f);
  // Min 80 with preferred 50 gives 80.
  return std::max(GetMinSize(r, axis), pref);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* r, int axis) {
  return axis == 0 ? GetLayoutProperty(r, [](const ILayoutElement& e) { return e.GetFlexibleWidth(); }, 0.0f)
                   : GetLayoutProperty(r, [](const ILayoutElement& e) { return e.GetFlexibleHeight(); }, 0.0f);
}

}  // namespace engine

/*
 * Works out the colour a graphic would show and whether a screen point may hit it, walking up from
 * its object through the parents. Cross-fades change a separate tint that is multiplied in on
 * query, so the colour field stays as set.
 */
#include "engine/UI/Graphic.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/ICanvasRaycastFilter.h"
#include "engine/UI/RectTransform.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const { return RectTransform::Of(GetTransform()); }

Canvas* Graphic::GetCanvas() const {
  for (GameObject* g = GetGameObject(); g; g = g->ParentObject()) {
    // A disabled canvas does not end the search; the walk goes on to the one above.
    if (auto* c = g->GetComponent<Canvas>(); c && c->GetEnabled()) return c;
  }
  return nullptr;
}

void Graphic::CrossFadeAlpha(float alpha, float, bool) { crossFade_.a = alpha; }

void Graphic::CrossFadeColor(const Color& target, float, bool, bool useAlpha) {
  float a = crossFade_.a;
  crossFade_ = target;
  // With a current fade alpha of 0.5 and a target alpha of 1, the tint changes but alpha stays
  // 0.5.
  if (!useAlpha) crossFade_.a = a;
}

Color Graphic::GetShownColor() const {
  Color c = color * crossFade_;
  c.a *= CanvasGroup::InheritedAlpha(GetGameObject());
  return c;
}

bool Graphic::Raycast(glm::vec2 sp, Component* eventCamera) const {
  if (!IsActiveAndEnabled()) return false;
  bool ignoreParentGroups = false;
  for (GameObject* g = GetGameObject(); g; g = g->ParentObject()) {
    for (const auto& slot : g->ComponentSlots()) {
      Component* c = slot.get();
      if (!c || c->IsDestroyed()) continue;
      auto* filter = detail::CastIfKind<const ICanvasRaycastFilter>(c);
      if (!filter || !c->GetEnabled()) continue;
      if (auto* group = dynamic_cast<const CanvasGroup*>(c)) {
        // Groups above one that ignores its parents have no say.
        if (ignoreParentGroups) continue;
        // Set before the group's own test below, which still runs; filters that are not canvas
        // groups keep their say further up.
        if (group->ignoreParentGroups) ignoreParentGroups = true;
      }
      if (!filter->IsRaycastLocationValid(sp, eventCamera)) return false;
    }
  }
  return true;
}

}  // namespace engine

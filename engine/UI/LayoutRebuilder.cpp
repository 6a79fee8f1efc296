#include "engine/UI/LayoutRebuilder.h"

#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/UI/ILayoutElement.h"
#include "engine/UI/RectTransform.h"

namespace engine {

namespace {

bool Live(const RectTransform* rt) {
  return rt && !rt->IsDestroyed() && rt->GetGameObject() && rt->GetGameObject()->GetActiveInHierarchy();
}

template <class F>
void ForChildren(RectTransform* rt, F&& f) {
  for (int i = 0, n = rt->GetChildCount(); i < n; ++i) {
    auto* c = dynamic_cast<RectTransform*>(rt->GetChild(i));
    if (Live(c)) f(c);
  }
}

template <class F>
void Calculate(RectTransform* rt, F&& action) {
  ForChildren(rt, [&](RectTransform* c) { Calculate(c, action); });
  for (Component* c : rt->GetGameObject()->GetAllComponents()) {
    if (auto* e = dynamic_cast<ILayoutElement*>(c); e && c->IsActiveAndEnabled()) action(*e);
  }
}

template <class F>
void Control(RectTransform* rt, F&& action) {
  std::vector<ILayoutController*> self, groups;
  for (Component* c : rt->GetGameObject()->GetAllComponents()) {
    auto* e = dynamic_cast<ILayoutController*>(c);
    if (!e || !c->IsActiveAndEnabled()) continue;
    (dynamic_cast<ILayoutSelfController*>(e) ? self : groups).push_back(e);
  }
  for (auto* e : self) action(*e);
  for (auto* e : groups) action(*e);
  ForChildren(rt, [&](RectTransform* c) { Control(c, action); });
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
  if (!Live(root)) return;
  Calculate(root, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
  Control(root, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
  Calculate(root, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
  Control(root, [](ILayoutController& c) { c.SetLayoutVertical(); });
}

}  // namespace engine

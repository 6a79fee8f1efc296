#include "engine/UI/LayoutRebuilder.h"

#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/UI/ILayoutElement.h"
#include "engine/UI/RectTransform.h"

namespace engine {

namespace {

bool Live(const RectTransform* rt) {
  return rt && !rt->IsDestroyed() && rt->GetGameObject() && rt->GetGameObject()->GetActiveInHierarchy();
}

// The pass's callees, gathered in one walk. Layout only measures and places rects: no element
// or controller activates, enables, adds or removes anything, so the tree seen by the walk is
// the tree of all four phases.
class LayoutWalk {
 public:
  explicit LayoutWalk(RectTransform* root) : live_(root->GetGameObject()->IsLive()) { Visit(root); }

  // Elements children first, then the object's own in component order.
  const std::vector<ILayoutElement*>& Elements() const { return elements_; }
  // Controllers parents first; on one object its self controllers before its groups.
  const std::vector<ILayoutController*>& Controllers() const { return controllers_; }

 private:
  struct Roles {
    bool element = false;
    bool controller = false;
    bool selfController = false;
  };

  // Most UI components (graphics without layout, buttons, canvas groups, game scripts) have no
  // layout role; knowing that per type spares a failing cross-cast on each of them.
  Roles RolesOf(Component* c) {
    const std::type_info* type = &typeid(*c);
    for (const auto& [t, roles] : roles_) {
      if (t == type) return roles;
    }
    Roles roles;
    roles.element = dynamic_cast<ILayoutElement*>(c) != nullptr;
    roles.controller = dynamic_cast<ILayoutController*>(c) != nullptr;
    roles.selfController = roles.controller && dynamic_cast<ILayoutSelfController*>(c) != nullptr;
    roles_.emplace_back(type, roles);
    return roles;
  }

  // A live component of the object with a layout role (slot 0, the rect transform, has none).
  template <class F>
  void ForRoles(const GameObject& go, bool Roles::*role, F&& f) {
    const auto& slots = go.ComponentSlots();
    for (std::size_t i = 1; i < slots.size(); ++i) {
      Component* c = slots[i].get();
      // Active and enabled: the walk only enters active objects, all in the root's scene.
      if (c && !c->IsDestroyed() && c->GetEnabled() && live_ && RolesOf(c).*role) f(c);
    }
  }

  void Visit(RectTransform* rt) {
    const GameObject& go = *rt->GetGameObject();
    ForRoles(go, &Roles::selfController, [&](Component* c) { controllers_.push_back(dynamic_cast<ILayoutController*>(c)); });
    ForRoles(go, &Roles::controller, [&](Component* c) {
      if (!RolesOf(c).selfController) controllers_.push_back(dynamic_cast<ILayoutController*>(c));
    });
    for (int i = 0, n = rt->GetChildCount(); i < n; ++i) {
      auto* child = RectTransform::Of(rt->GetChild(i));
      if (Live(child)) Visit(child);
    }
    ForRoles(go, &Roles::element, [&](Component* c) { elements_.push_back(dynamic_cast<ILayoutElement*>(c)); });
  }

  const bool live_;
  std::vector<ILayoutElement*> elements_;
  std::vector<ILayoutController*> controllers_;
  std::vector<std::pair<const std::type_info*, Roles>> roles_;
};

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
  if (!Live(root)) return;
  const LayoutWalk walk(root);
  for (ILayoutElement* e : walk.Elements()) e->CalculateLayoutInputHorizontal();
  for (ILayoutController* c : walk.Controllers()) c->SetLayoutHorizontal();
  for (ILayoutElement* e : walk.Elements()) e->CalculateLayoutInputVertical();
  for (ILayoutController* c : walk.Controllers()) c->SetLayoutVertical();
}

}  // namespace engine

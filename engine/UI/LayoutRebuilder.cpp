#include "engine/UI/LayoutRebuilder.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/TreeChanges.h"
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
  // A live component of the object (slot 0, the rect transform, has no layout role).
  template <class F>
  void ForEachLive(const GameObject& go, F&& f) {
    if (!live_) return;
    const auto& slots = go.ComponentSlots();
    for (std::size_t i = 1; i < slots.size(); ++i) {
      Component* c = slots[i].get();
      // Active and enabled: the walk only enters active objects, all in the root's scene.
      if (c && !c->IsDestroyed() && c->GetEnabled()) f(c);
    }
  }

  void Visit(RectTransform* rt) {
    const GameObject& go = *rt->GetGameObject();
    ForEachLive(go, [&](Component* c) {
      if (c->IsLayoutSelfController())
        if (ILayoutController* lc = c->AsLayoutController()) controllers_.push_back(lc);
    });
    ForEachLive(go, [&](Component* c) {
      if (!c->IsLayoutSelfController())
        if (ILayoutController* lc = c->AsLayoutController()) controllers_.push_back(lc);
    });
    for (int i = 0, n = rt->GetChildCount(); i < n; ++i) {
      auto* child = RectTransform::Of(rt->GetChild(i));
      if (Live(child)) Visit(child);
    }
    ForEachLive(go, [&](Component* c) {
      if (ILayoutElement* e = c->AsLayoutElement()) elements_.push_back(e);
    });
  }

  const bool live_;
  std::vector<ILayoutElement*> elements_;
  std::vector<ILayoutController*> controllers_;
};

// The walks of the roots laid out since the trees last changed shape: what a walk gathers
// depends only on which objects are active below the root and which enabled components they
// hold, so it is gathered again only after such a change. The canvases are laid out twice a
// frame, mostly unchanged.
class WalkCache {
 public:
  // Shared, so a pass keeps its walk should a callee change the trees and a nested pass
  // drop the cache.
  std::shared_ptr<const LayoutWalk> Of(RectTransform* root) {
    const std::uint64_t changes = detail::TreeChanges();
    if (changes != at_) {
      walks_.clear();
      at_ = changes;
    }
    auto it = walks_.find(root);
    if (it == walks_.end()) it = walks_.emplace(root, std::make_shared<const LayoutWalk>(root)).first;
    return it->second;
  }

 private:
  std::uint64_t at_ = 0;
  std::unordered_map<RectTransform*, std::shared_ptr<const LayoutWalk>> walks_;
};

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
  if (!Live(root)) return;
  thread_local WalkCache cache;
  const std::shared_ptr<const LayoutWalk> held = cache.Of(root);
  const LayoutWalk& walk = *held;
  for (ILayoutElement* e : walk.Elements()) e->CalculateLayoutInputHorizontal();
  for (ILayoutController* c : walk.Controllers()) c->SetLayoutHorizontal();
  for (ILayoutElement* e : walk.Elements()) e->CalculateLayoutInputVertical();
  for (ILayoutController* c : walk.Controllers()) c->SetLayoutVertical();
}

}  // namespace engine

/*
 * Owns an object's components and keeps its active state, and finds objects and components by
 * walking the transform hierarchy. Parent and child objects are reached through the transform,
 * which sits in slot 0 of the component list from construction on. A change of active state first
 * refreshes the cached flags of the whole subtree and only then tells the lifecycle, so callbacks
 * see a consistent tree. Messages go to a list of handles gathered beforehand, while searches go
 * depth first through the scenes and their roots.
 */
#include "engine/Core/GameObject.h"

#include <algorithm>

#include "engine/Core/Lifecycle.h"
#include "engine/Core/Log.h"
#include "engine/Core/Tags.h"
#include "engine/Core/Transform.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneRegistry.h"
#include "engine/Core/TreeChanges.h"

namespace engine {

// The transform is made here, before other components can be added, so slot 0 is its place. The
// destructor, which frees that slot last, and AddComponent, which replaces it, both rely on this.
GameObject::GameObject(std::string name) {
  Object::SetName(std::move(name));
  auto t = std::make_unique<Transform>();
  t->AttachTo(this);
  transform_ = t.get();
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  // Components first (newest first), then the transform, which frees the children.
  detail::NoteTreeChange();
  while (components_.size() > 1) components_.pop_back();
  components_.clear();
}

GameObject* GameObject::Create(std::string name) {
  Scene* scene = SceneRegistry::GetActiveScene();
  // The scene takes ownership before Awaken runs, so awake callbacks already find the object among
  // the scene's roots.
  GameObject* g = scene->AddRoot(CreateDetached(std::move(name)));
  Lifecycle::Awaken(*g);
  return g;
}

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name) {
  return std::make_unique<GameObject>(std::move(name));
}

GameObject* GameObject::ParentObject() const {
  Transform* p = transform_->GetParent();
  return p ? p->GetGameObject() : nullptr;
}

int GameObject::ChildObjectCount() const { return transform_->GetChildCount(); }

GameObject* GameObject::ChildObject(int index) const {
  Transform* t = transform_->GetChild(index);
  return t ? t->GetGameObject() : nullptr;
}

// Only the root's scene_ is read, so the result follows the object when it is moved under another
// parent.
Scene* GameObject::GetScene() const {
  const GameObject* g = this;
  while (GameObject* p = g->ParentObject()) g = p;
  return g->scene_;
}

void GameObject::SetTag(const std::string& tag) {
  if (!IsTagDefined(tag)) {
    Log::Error("Tag: " + tag + " is not defined.");
    return;
  }
  tag_ = tag;
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("A game object can only be in one layer. The layer needs to be in the range [0...31]");
    return;
  }
  if (layer_ != layer) transform_->NotePoseChange();  // the physics sync reads the layer
  layer_ = layer;
}

namespace {
// An object is active in the hierarchy only if its own flag and those of all its parents are set.
// With an inactive parent, a child whose own flag is true still gets false, and so does everything
// below it.
void UpdateHierarchyFlags(GameObject& g, bool parentActive) {
  bool active = parentActive && g.GetActiveSelf();
  g.SetActiveInHierarchyFlag(active);
  for (int i = 0, n = g.ChildObjectCount(); i < n; ++i) UpdateHierarchyFlags(*g.ChildObject(i), active);
}
}  // namespace

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool was = activeInHierarchy_;
  activeSelf_ = active;
  detail::NoteTreeChange();
  GameObject* parent = ParentObject();
  // A root has no parent to hold it back, so it counts as having an active one.
  UpdateHierarchyFlags(*this, parent ? parent->activeInHierarchy_ : true);
  // The lifecycle hears only of a real change in the hierarchy. Under an inactive parent,
  // SetActive(true) stores the flag but activeInHierarchy_ stays false, so this returns; the
  // object wakes when the parent does.
  if (!IsLive() || IsDestroyed() || was == activeInHierarchy_) return;
  if (activeInHierarchy_) Lifecycle::Activate(*this);
  else Lifecycle::Deactivate(*this);
}

// Takes ownership in every case: when null is returned for a destroyed object, the component is
// freed with the argument. Otherwise the pointer returned is owned by this object.
Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  if (!component) return nullptr;
  detail::NoteTreeChange();
  if (IsDestroyed()) {
    Log::Error("AddComponent on destroyed object '" + GetName() + "'");
    return nullptr;
  }
  if (auto* t = dynamic_cast<Transform*>(component.get())) {
    // A transform subclass takes the place of the plain transform.
    t->AttachTo(this);
    // Must come before the reset below, which frees the old transform that TakeOver reads from.
    t->TakeOver(*transform_);
    transform_->MarkDestroyed();
    // Ownership is given up here because slot 0 takes the same pointer on the next line; two
    // owners would free it twice.
    component.release();
    components_[0].reset(t);
    transform_ = t;
    return t;
  }
  component->AttachTo(this);
  Component* c = component.get();
  components_.push_back(std::move(component));
  // On a detached or inactive object the component is only stored, with no lifecycle call from
  // here.
  if (IsLive() && activeInHierarchy_) Lifecycle::ComponentAdded(*c);
  return c;
}

std::vector<Component*> GameObject::GetAllComponents() const {
  std::vector<Component*> out;
  for (const auto& c : components_) {
    if (c && !c->IsDestroyed()) out.push_back(c.get());
  }
  return out;
}

int GameObject::GetComponentCount() const { return static_cast<int>(GetAllComponents().size()); }

// Hands ownership to the caller and closes the gap in the list, so the order of the others is
// kept. Null for the transform, which the object cannot do without, and for a component it does
// not own.
std::unique_ptr<Component> GameObject::TakeComponent(Component* c) {
  if (c == transform_) return nullptr;
  auto it = std::find_if(components_.begin(), components_.end(), [c](const auto& p) { return p.get() == c; });
  if (it == components_.end()) return nullptr;
  detail::NoteTreeChange();
  std::unique_ptr<Component> out = std::move(*it);
  components_.erase(it);
  return out;
}

void GameObject::SendMessage(std::string_view name, const MethodArg& arg, SendMessageOptions options) {
  // Handles: a receiver may destroy its neighbours.
  std::vector<Ref<Component>> targets;
  for (const auto& c : components_) {
    if (c && !c->IsDestroyed() && !c->EngineState().isTransform) targets.emplace_back(c.get());
  }
  bool received = false;
  for (auto& ref : targets) {
    // Get gives null for a receiver destroyed by an earlier one, which is then skipped.
    if (Component* c = ref.Get()) {
      if (CallNamedMethod(*c, name, arg)) received = true;
    }
  }
  if (!received && options == SendMessageOptions::RequireReceiver) {
    Log::Error("SendMessage " + std::string(name) + " has no receiver!");
  }
}

namespace {
// Lists an object before its children, so parents receive a broadcast first. The list is complete
// before the first call, so receivers may reshape the tree without upsetting the walk.
void CollectSubtree(GameObject& g, std::vector<Ref<GameObject>>& out) {
  out.emplace_back(&g);
  for (int i = 0, n = g.ChildObjectCount(); i < n; ++i) CollectSubtree(*g.ChildObject(i), out);
}
}  // namespace

void GameObject::BroadcastMessage(std::string_view name, const MethodArg& arg, SendMessageOptions options) {
  std::vector<Ref<GameObject>> all;
  CollectSubtree(*this, all);
  bool any = false;
  for (auto& ref : all) {
    GameObject* g = ref.Get();
    // Tested when the object's turn comes, not when it was listed: an object switched off by an
    // earlier receiver gets nothing, one switched on does.
    if (!g || !g->activeInHierarchy_) continue;
    for (Component* c : g->GetAllComponents()) {
      if (!c->EngineState().isTransform && CallNamedMethod(*c, name, arg)) any = true;
    }
  }
  if (!any && options == SendMessageOptions::RequireReceiver) {
    Log::Error("BroadcastMessage " + std::string(name) + " has no receiver!");
  }
}

namespace {
void Walk(GameObject& g, bool includeInactive, std::vector<GameObject*>& out) {
  if (g.IsDestroyed()) return;
  // Ending the branch loses nothing, since below an inactive object everything is inactive in the
  // hierarchy too.
  if (!includeInactive && !g.GetActiveInHierarchy()) return;
  out.push_back(&g);
  for (int i = 0, n = g.ChildObjectCount(); i < n; ++i) Walk(*g.ChildObject(i), includeInactive, out);
}
}  // namespace

std::vector<GameObject*> GameObject::AllObjects(bool includeInactive) {
  std::vector<GameObject*> out;
  for (Scene* s : SceneRegistry::GetSearchOrder()) {
    for (auto& root : s->RootSlots()) {
      if (root) Walk(*root, includeInactive, out);
    }
  }
  return out;
}

// A name with a slash is a path from a root: "/A/B/C" loses its leading slash, then "A" must match
// a root and "B/C" is looked up below it. "/A" leaves rest empty and gives the root itself.
// Without a slash, the first active object of that name at any depth is returned.
GameObject* GameObject::Find(std::string_view name) {
  if (name.find('/') != std::string_view::npos) {
    std::string_view path = name;
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    auto slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (Scene* s : SceneRegistry::GetSearchOrder()) {
      for (auto& root : s->RootSlots()) {
        if (!root || root->IsDestroyed() || root->GetName() != rootName) continue;
        Transform* t = rest.empty() ? root->GetTransform() : root->GetTransform()->Find(rest);
        // An inactive or missing match does not end the search; another root of the same name may
        // still hold the path.
        if (t && t->GetGameObject()->GetActiveInHierarchy()) return t->GetGameObject();
      }
    }
    return nullptr;
  }
  for (GameObject* g : AllObjects(false)) {
    if (g->GetName() == name) return g;
  }
  return nullptr;
}

// The first match in the order of AllObjects: scenes in search order, then each root followed by
// its subtree. Inactive objects are not found.
GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (GameObject* g : AllObjects(false)) {
    if (g->CompareTag(tag)) return g;
  }
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (GameObject* g : AllObjects(false)) {
    if (g->CompareTag(tag)) out.push_back(g);
  }
  return out;
}

// ---- component lookup ----------------------------------------------------------------------

namespace {

// True when the visit asked to stop.
bool VisitOwn(const GameObject& g, void* context, detail::ComponentVisit visit) {
  // Slots are read in place, without a copy, so a visit must not add or remove components of this
  // object.
  for (const auto& c : g.ComponentSlots()) {
    if (c && !c->IsDestroyed() && visit(context, c.get())) return true;
  }
  return false;
}

// Passes a stop up through the recursion: once a visit returns true, no further sibling or child
// is looked at.
bool VisitSubtree(const GameObject& g, bool includeInactive, void* context, detail::ComponentVisit visit) {
  if (g.IsDestroyed() || (!includeInactive && !g.GetActiveInHierarchy())) return false;
  if (VisitOwn(g, context, visit)) return true;
  for (int i = 0, n = g.ChildObjectCount(); i < n; ++i) {
    if (VisitSubtree(*g.ChildObject(i), includeInactive, context, visit)) return true;
  }
  return false;
}

}  // namespace

void detail::VisitComponents(const GameObject* object, ComponentScope scope, bool includeInactive,
                             void* context, ComponentVisit visit) {
  if (!object) return;
  switch (scope) {
    case ComponentScope::Self:
      VisitOwn(*object, context, visit);
      return;
    case ComponentScope::Children:
      VisitSubtree(*object, includeInactive, context, visit);
      return;
    case ComponentScope::Parents:
      for (const GameObject* g = object; g; g = g->ParentObject()) {
        // Skips this object only and keeps climbing, unlike the subtree walk, where an inactive
        // object ends the branch.
        if (!includeInactive && !g->GetActiveInHierarchy()) continue;
        if (VisitOwn(*g, context, visit)) return;
      }
      return;
  }
}

}  // namespace engine

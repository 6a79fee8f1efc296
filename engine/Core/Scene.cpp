/*
 * Keeps the ordered, owned list of a scene's root objects. AddRoot takes over a detached object
 * and refreshes the active flags of its whole subtree, while TakeRoot hands ownership back to the
 * caller; both note a tree change before the list changes.
 */
#include "engine/Core/Scene.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/TreeChanges.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex, int handle, bool persistent)
    : name_(std::move(name)), buildIndex_(buildIndex), handle_(handle), persistent_(persistent) {}

// Popping from the back destroys the roots newest first, an order the vector's own destructor does
// not promise.
Scene::~Scene() {
  while (!roots_.empty()) roots_.pop_back();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  for (const auto& r : roots_) {
    if (r && !r->IsDestroyed()) out.push_back(r.get());
  }
  return out;
}

namespace {
void UpdateFlags(GameObject& g, bool parentActive) {
  bool active = parentActive && g.GetActiveSelf();
  g.SetActiveInHierarchyFlag(active);
  for (int i = 0, n = g.ChildObjectCount(); i < n; ++i) UpdateFlags(*g.ChildObject(i), active);
}
}  // namespace

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> obj) {
  if (!obj) return nullptr;
  if (obj->GetTransform()->GetParent() || obj->SceneOfRoot()) {
    Log::Error("AddRoot of '" + obj->GetName() + "', which is already attached");
    return nullptr;
  }
  detail::NoteTreeChange();
  GameObject* g = obj.get();
  g->SetSceneOfRoot(this);
  roots_.push_back(std::move(obj));
  // A root has no parent to switch it off, so its own active setting decides.
  UpdateFlags(*g, true);
  return g;
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* obj) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [obj](const auto& p) { return p.get() == obj; });
  if (it == roots_.end()) return nullptr;
  detail::NoteTreeChange();
  std::unique_ptr<GameObject> out = std::move(*it);
  roots_.erase(it);
  // Cleared so that a later AddRoot accepts the object again.
  out->SetSceneOfRoot(nullptr);
  return out;
}

}  // namespace engine

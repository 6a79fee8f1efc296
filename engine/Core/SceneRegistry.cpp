/*
 * Holds the loaded scenes, the unloaded ones awaiting release, the persistent scene and the active
 * scene in one shared registry. Unloading destroys a scene's objects first and then moves the
 * scene to the unloaded list, where pointers to it and lookups by handle keep working until
 * ReleaseUnloaded frees it. Object callbacks may re-enter these methods in the middle of an
 * unload, so the loaded list is searched again after they have run.
 */
#include "engine/Core/SceneRegistry.h"

#include <algorithm>
#include <memory>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Object.h"
#include "engine/Core/Scene.h"

namespace engine {
namespace {

struct Registry {
  std::vector<std::unique_ptr<Scene>> loaded;
  std::vector<std::unique_ptr<Scene>> unloaded;  // freed at the destroy sweep
  std::unique_ptr<Scene> persistent;
  Scene* active = nullptr;
  int nextHandle = 1;
};

Registry& R() {
  static Registry r;
  return r;
}

void DestroyAllRoots(Scene& s, bool newestFirst = false) {
  // Handles: a callback may destroy other roots.
  std::vector<std::shared_ptr<detail::ObjectControl>> roots;
  // The shared control objects outlive the roots: one destroyed by an earlier callback shows a
  // null memory below and is skipped, where a raw pointer would dangle.
  for (auto& r : s.RootSlots()) roots.push_back(r->Control());
  if (newestFirst) std::reverse(roots.begin(), roots.end());
  for (auto& c : roots) {
    if (c->memory) Object::DestroyImmediate(c->memory);
  }
  // Objects added to the scene by those callbacks go as well.
  for (int guard = 0; guard < 8 && !s.RootSlots().empty(); ++guard) {
    // The last slot is read anew each round, and the limit of 8 ends the loop even if every
    // destroyed object's callback adds another one.
    Object::DestroyImmediate(s.RootSlots().back().get());
  }
}

}  // namespace

Scene* SceneRegistry::CreateScene(std::string name, int buildIndex) {
  auto& r = R();
  r.loaded.push_back(std::make_unique<Scene>(std::move(name), buildIndex, r.nextHandle++, false));
  Scene* s = r.loaded.back().get();
  if (!r.active) r.active = s;
  return s;
}

void SceneRegistry::UnloadScene(Scene* scene) {
  auto& r = R();
  if (!scene || scene->IsPersistent()) {
    if (scene) Log::Error("The persistent scene cannot be unloaded");
    return;
  }
  auto it =
      std::find_if(r.loaded.begin(), r.loaded.end(), [scene](const auto& p) { return p.get() == scene; });
  if (it == r.loaded.end()) return;
  DestroyAllRoots(*scene);
  // Find again: callbacks may have loaded or unloaded scenes.
  it = std::find_if(r.loaded.begin(), r.loaded.end(), [scene](const auto& p) { return p.get() == scene; });
  // A callback unloaded this same scene, and that nested call has already done the steps below.
  if (it == r.loaded.end()) return;
  scene->SetLoaded(false);
  // Only the owning pointer moves, so the scene keeps its address and the comparison with the
  // active scene below still holds.
  r.unloaded.push_back(std::move(*it));
  r.loaded.erase(it);
  if (r.active == scene) r.active = r.loaded.empty() ? nullptr : r.loaded.front().get();
}

Scene* SceneRegistry::GetActiveScene() {
  auto& r = R();
  if (!r.active) {
    if (r.loaded.empty()) CreateScene("Untitled", -1);
    r.active = r.loaded.front().get();
  }
  return r.active;
}

// The argument is only compared, so null gives false; the persistent scene is not in the loaded
// list and is refused as well.
bool SceneRegistry::SetActiveScene(Scene* scene) {
  auto& r = R();
  for (auto& s : r.loaded) {
    if (s.get() == scene) {
      r.active = scene;
      return true;
    }
  }
  return false;
}

std::vector<Scene*> SceneRegistry::GetLoadedScenes() {
  std::vector<Scene*> out;
  for (auto& s : R().loaded) out.push_back(s.get());
  return out;
}

int SceneRegistry::GetSceneCount() { return static_cast<int>(R().loaded.size()); }

Scene* SceneRegistry::GetSceneAt(int index) {
  auto& r = R();
  if (index < 0 || index >= static_cast<int>(r.loaded.size())) return nullptr;
  return r.loaded[static_cast<std::size_t>(index)].get();
}

// With duplicate names the scene loaded first wins; the persistent scene is not searched.
Scene* SceneRegistry::FindByName(std::string_view name) {
  for (auto& s : R().loaded) {
    if (s->GetName() == name) return s.get();
  }
  return nullptr;
}

Scene* SceneRegistry::FindByHandle(int handle) {
  auto& r = R();
  for (auto& s : r.loaded) {
    if (s->GetHandle() == handle) return s.get();
  }
  // Read directly, not through GetPersistentScene, so that a lookup does not create the scene.
  if (r.persistent && r.persistent->GetHandle() == handle) return r.persistent.get();
  for (auto& s : r.unloaded) {
    if (s->GetHandle() == handle) return s.get();
  }
  return nullptr;
}

Scene* SceneRegistry::GetPersistentScene() {
  auto& r = R();
  if (!r.persistent) r.persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1, r.nextHandle++, true);
  return r.persistent.get();
}

std::vector<Scene*> SceneRegistry::GetSearchOrder() {
  auto& r = R();
  std::vector<Scene*> out;
  out.reserve(r.loaded.size() + 1);
  for (auto& s : r.loaded) out.push_back(s.get());
  if (r.persistent) out.push_back(r.persistent.get());
  return out;
}

void SceneRegistry::ReleaseUnloaded() {
  auto& r = R();
  // Freeing may run destructors that unload more; take the list first.
  auto dead = std::move(r.unloaded);
  r.unloaded.clear();
  dead.clear();
}

void SceneRegistry::Clear() {
  auto& r = R();
  while (!r.loaded.empty()) UnloadScene(r.loaded.back().get());
  // The objects kept for the whole run go newest first, so that what was made early in the
  // run (its kept services) outlives whatever was made later and may still reach it.
  if (r.persistent) DestroyAllRoots(*r.persistent, true);
  r.persistent.reset();
  // nextHandle keeps its value, so scenes made after this do not reuse earlier handles.
  r.active = nullptr;
  // Comes last because the unloading above only moved the scenes to the unloaded list.
  ReleaseUnloaded();
}

}  // namespace engine

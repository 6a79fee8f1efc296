/*
 * Loads scenes in two stages: BuildSceneFile turns a file into detached roots, and Enter puts them
 * into a new scene, awakens them and fires the events. LoadScene runs both at once, while
 * LoadSceneAsync queues an operation that CompletePending carries through later. Because building
 * comes first, a scene that fails to build leaves the loaded scenes as they were. The queue and
 * the handler lists share one static State.
 */
#include "engine/Scene/SceneManager.h"

#include <deque>
#include <exception>

#include "engine/Core/GameObject.h"
#include "engine/Core/GuardedCall.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Core/Log.h"
#include "engine/Reflect/JsonDocument.h"
#include "engine/Resources/AssetBundle.h"
#include "engine/Resources/ContentPath.h"
#include "engine/Resources/Resources.h"
#include "engine/Resources/TemplateBuilder.h"
#include "engine/Platform/AreaEntries.h"
#include "engine/Core/SceneRegistry.h"

namespace engine {

// Holds the finished roots between building and activation; its presence also marks an operation
// as already built.
struct SceneLoadOperation::Built {
  std::vector<std::unique_ptr<GameObject>> roots;
};

namespace {

struct State {
  std::vector<SceneManager::SceneLoadedHandler> loaded;
  std::vector<SceneManager::SceneUnloadedHandler> unloaded;
  std::vector<SceneManager::ActiveSceneChangedHandler> activeChanged;
  std::deque<std::shared_ptr<SceneLoadOperation>> pending;
};
State& S() {
  static State s;
  return s;
}

// Queued loads are dropped without being finished, and no handler stays registered.
void OnShutdown() {
  State& s = S();
  s.pending.clear();
  s.loaded.clear();
  s.unloaded.clear();
  s.activeChanged.clear();
}

// Handlers run from a copy of the list, so they may add or remove handlers; one that throws
// is logged and the rest still run.
template <class List, class... A>
void Fire(const List& list, const char* event, A... args) {
  auto copy = list;
  for (const auto& h : copy) {
    GuardedCall([&] { h(args...); }, [&](const std::exception* e) {
      if (e)
        Log::Exception(*e, std::string("SceneManager.") + event);
      else
        Log::Exception(std::string("SceneManager.") + event + ": unknown exception");
    });
  }
}

// Removes the first equal entry only, so a handler added twice has to be removed twice.
template <class List, class H>
void Remove(List& list, const H& h) {
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (*it == h) {
      list.erase(it);
      return;
    }
  }
}

// Puts built roots into a new scene and runs the scene-change sequence.
Scene* Enter(const std::string& name, LoadSceneMode mode, std::vector<std::unique_ptr<GameObject>> roots) {
  // In Single mode the old scenes are unloaded before the new one is created, but the events wait
  // until the new objects are awake. Handlers therefore see the new scene in place, and the old
  // Scene pointers must still be valid when sceneUnloaded fires. An additive load leaves the
  // active scene alone and fires just sceneLoaded.
  std::vector<Scene*> old;
  Scene* previous = nullptr;
  if (mode == LoadSceneMode::Single) {
    old = SceneRegistry::GetLoadedScenes();
    if (!old.empty()) previous = SceneRegistry::GetActiveScene();
    for (Scene* s : old) SceneRegistry::UnloadScene(s);
  }
  Scene* scene = SceneRegistry::CreateScene(name);
  if (mode == LoadSceneMode::Single) SceneRegistry::SetActiveScene(scene);
  std::vector<GameObject*> placed;
  for (auto& r : roots) placed.push_back(scene->AddRoot(std::move(r)));
  // Every object is in the scene before the first Awake, so Awake can find the others.
  for (GameObject* g : placed)
    if (!g->IsDestroyed()) Lifecycle::Awaken(*g);
  State& s = S();
  for (Scene* o : old) Fire(s.unloaded, "sceneUnloaded", o);
  Fire(s.loaded, "sceneLoaded", scene, mode);
  if (mode == LoadSceneMode::Single) Fire(s.activeChanged, "activeSceneChanged", previous, scene);
  return scene;
}

}  // namespace

bool SceneManager::BuildSceneFile(std::string_view name, std::vector<std::unique_ptr<GameObject>>& roots,
                                  std::vector<std::string>& errors) {
  std::string why;
  // The name is checked before it becomes part of a file path. A slash is refused even where the
  // path would stay inside the root, and since the confinement check gives no reason in that case,
  // the message supplies one.
  if (!ContentPath::IsConfined(name, &why) || name.find('/') != std::string_view::npos) {
    errors.push_back("refused scene name \"" + std::string(name) +
                     "\": " + (why.empty() ? "a scene name has no folders" : why));
    return false;
  }
  // A scene of an open bundle comes before one of the content root; its templates and assets
  // are looked up in that bundle first.
  std::string display, bytes, error;
  AssetBundle* bundle = AssetBundle::FindSceneBundle(name);
  if (bundle) {
    bundle->ReadScene(name, bytes, display);
  } else {
    display = "scenes/" + std::string(name) + ".json";
    const auto file = Resources::GetContentRoot() / "scenes" / (std::string(name) + ".json");
    std::error_code ec;
    // With the error code overload a file system error does not throw; the scene just counts as
    // missing.
    if (!std::filesystem::is_regular_file(file, ec)) {
      errors.push_back("no scene \"" + std::string(name) + "\" (" + display + " is missing)");
      return false;
    }
    if (!Resources::ReadFile(file, bytes, error)) {
      errors.push_back(display + ": " + error);
      return false;
    }
  }
  std::string parseError;
  auto doc = JsonDocument::Parse(bytes, &parseError);
  if (!doc) {
    errors.push_back(display + ": not valid JSON: " + parseError);
    return false;
  }
  // A named local, so the guard lives until BuildScene has returned and covers every asset lookup
  // of the build. Without a bundle it is given null.
  Resources::SourceScope scope(bundle ? &bundle->GetSource() : nullptr);
  return TemplateBuilder::BuildScene(doc->Root(), display, std::string(name), roots, errors);
}

Scene* SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  std::vector<std::unique_ptr<GameObject>> roots;
  std::vector<std::string> errors;
  if (!BuildSceneFile(name, roots, errors)) {
    for (const auto& e : errors) Log::Error("LoadScene: " + e);
    return nullptr;
  }
  return Enter(std::string(name), mode, std::move(roots));
}

// Nothing is read or checked here: even a bad name yields an operation, and its failure shows when
// CompletePending reaches it.
std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  auto op = std::make_shared<SceneLoadOperation>(std::string(name), mode);
  S().pending.push_back(op);
  return op;
}

void SceneManager::CompletePending() {
  State& s = S();
  // Operations enter in order: one held at 0.9 keeps the later ones waiting.
  while (!s.pending.empty()) {
    std::shared_ptr<SceneLoadOperation> op = s.pending.front();
    // A held operation stays at the front with its roots built, so later calls skip this block and
    // do not read the file again.
    if (!op->built) {
      op->built = std::make_shared<SceneLoadOperation::Built>();
      std::vector<std::string> errors;
      if (!BuildSceneFile(op->GetSceneName(), op->built->roots, errors)) {
        for (const auto& e : errors) Log::Error("LoadSceneAsync: " + e);
        s.pending.pop_front();
        op->failed = true;
        op->Finish(nullptr);
        // A failed load does not use up the frame's turn; the next operation is tried at once.
        continue;
      }
      op->Hold();
    }
    if (!op->GetAllowSceneActivation()) return;
    // Removed from the queue before entering, because an Awake or a handler may queue further
    // loads while Enter runs.
    s.pending.pop_front();
    Scene* scene = Enter(op->GetSceneName(), op->GetMode(), std::move(op->built->roots));
    op->built.reset();
    op->Finish(scene);
    // One scene enters per frame; the next is built in the next frame.
    return;
  }
}

// Refuses null, unloaded and persistent scenes, and also the last loaded one, so that at least one
// scene remains. The overload taking a name relies on the null check when no scene matches.
bool SceneManager::UnloadScene(Scene* scene) {
  if (!scene || !scene->IsLoaded() || scene->IsPersistent()) return false;
  auto loaded = SceneRegistry::GetLoadedScenes();
  if (loaded.size() <= 1) {
    Log::Warning("UnloadScene: \"" + scene->GetName() + "\" is the only loaded scene and stays");
    return false;
  }
  SceneRegistry::UnloadScene(scene);
  Fire(S().unloaded, "sceneUnloaded", scene);
  return true;
}

bool SceneManager::UnloadScene(std::string_view name) { return UnloadScene(SceneRegistry::FindByName(name)); }

Scene* SceneManager::GetActiveScene() { return SceneRegistry::GetActiveScene(); }

bool SceneManager::SetActiveScene(Scene* scene) {
  // The previous scene has to be read before the change. Choosing the scene that is already active
  // succeeds without firing the event.
  Scene* previous = SceneRegistry::GetLoadedScenes().empty() ? nullptr : SceneRegistry::GetActiveScene();
  if (!SceneRegistry::SetActiveScene(scene)) return false;
  if (previous != scene) Fire(S().activeChanged, "activeSceneChanged", previous, scene);
  return true;
}

Scene* SceneManager::GetSceneByName(std::string_view name) { return SceneRegistry::FindByName(name); }
Scene* SceneManager::GetSceneAt(int index) { return SceneRegistry::GetSceneAt(index); }
int SceneManager::GetSceneCount() { return SceneRegistry::GetSceneCount(); }

// Applies the same name rules and the same bundle-first order as loading, but does not read the
// contents, so a scene that exists can still fail to load.
bool SceneManager::SceneExists(std::string_view name) {
  if (!ContentPath::IsConfined(name) || name.find('/') != std::string_view::npos) return false;
  if (AssetBundle::FindSceneBundle(name)) return true;
  std::error_code ec;
  return std::filesystem::is_regular_file(
      Resources::GetContentRoot() / "scenes" / (std::string(name) + ".json"), ec);
}

void SceneManager::AddSceneLoaded(const SceneLoadedHandler& h) {
  S().loaded.push_back(h);
}
void SceneManager::RemoveSceneLoaded(const SceneLoadedHandler& h) { Remove(S().loaded, h); }
void SceneManager::AddSceneUnloaded(const SceneUnloadedHandler& h) {
  S().unloaded.push_back(h);
}
void SceneManager::RemoveSceneUnloaded(const SceneUnloadedHandler& h) { Remove(S().unloaded, h); }
void SceneManager::AddActiveSceneChanged(const ActiveSceneChangedHandler& h) {
  S().activeChanged.push_back(h);
}
void SceneManager::RemoveActiveSceneChanged(const ActiveSceneChangedHandler& h) {
  Remove(S().activeChanged, h);
}

void areas::ScenesStop() { OnShutdown(); }

}  // namespace engine

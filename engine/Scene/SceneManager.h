#pragma once
// Loads scenes from <content root>/scenes/<Name>.json. A single load destroys every object of
// the loaded scenes (the persistent scene survives), creates the new scene's objects with
// Awake/OnEnable in file order, then fires sceneUnloaded for each old scene, sceneLoaded for
// the new one and activeSceneChanged(previous, new); Start follows in the next start step.
// A scene file with errors changes nothing: the error is logged naming the file and field.
#include <memory>
#include <string>
#include <string_view>

#include "engine/Core/Action.h"
#include "engine/Core/AsyncOperation.h"
#include "engine/Core/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

// A scene load in progress: progress stops at 0.9 while activation is held; the scene enters
// in the frame's async-completion step once allowed.
class SceneLoadOperation : public AsyncOperation {
 public:
  SceneLoadOperation(std::string name, LoadSceneMode mode) : name_(std::move(name)), mode_(mode) {}
  const std::string& GetSceneName() const { return name_; }
  LoadSceneMode GetMode() const { return mode_; }
  // The loaded scene once done; null when the load failed.
  Scene* GetScene() const { return scene_; }

  // --- SceneManager ---------------------------------------------------------------------
  struct Built;
  std::shared_ptr<Built> built;
  bool failed = false;
  void Finish(Scene* scene) {
    scene_ = scene;
    Complete();
  }
  void Hold() { SetProgress(0.9f); }

 private:
  std::string name_;
  LoadSceneMode mode_;
  Scene* scene_ = nullptr;
};

class SceneManager {
 public:
  // Loads at once; returns the new scene, or null (logged) when the file is missing or wrong.
  static Scene* LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  // Loads over the next frames; operations enter in the order they were started.
  static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name,
                                                            LoadSceneMode mode = LoadSceneMode::Single);
  // Destroys the scene's objects and fires sceneUnloaded; false for the persistent scene, the
  // last loaded scene, or a scene that is not loaded.
  static bool UnloadScene(Scene* scene);
  static bool UnloadScene(std::string_view name);

  static Scene* GetActiveScene();
  static bool SetActiveScene(Scene* scene);
  static Scene* GetSceneByName(std::string_view name);
  static Scene* GetSceneAt(int index);
  static int GetSceneCount();
  // True when the content root has a scene of that name.
  static bool SceneExists(std::string_view name);

  using SceneLoadedHandler = Action<Scene*, LoadSceneMode>;
  using SceneUnloadedHandler = Action<Scene*>;
  using ActiveSceneChangedHandler = Action<Scene*, Scene*>;
  static void AddSceneLoaded(const SceneLoadedHandler& h);
  static void RemoveSceneLoaded(const SceneLoadedHandler& h);
  static void AddSceneUnloaded(const SceneUnloadedHandler& h);
  static void RemoveSceneUnloaded(const SceneUnloadedHandler& h);
  static void AddActiveSceneChanged(const ActiveSceneChangedHandler& h);
  static void RemoveActiveSceneChanged(const ActiveSceneChangedHandler& h);

  // --- engine ----------------------------------------------------------------------------
  // The async-completion step of the frame.
  static void CompletePending();
  // Builds a scene file's roots, detached; false with every error when the file is wrong.
  static bool BuildSceneFile(std::string_view name, std::vector<std::unique_ptr<GameObject>>& roots,
                             std::vector<std::string>& errors);
};

}  // namespace engine

#pragma once
// The loaded scenes of the application, the active scene and the persistent scene. The
// scene manager creates and unloads scenes through here; an unloaded scene stays readable
// until the frame's destroy sweep so that events may still name it.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

class SceneRegistry {
 public:
  // A new empty loaded scene, appended to the loaded list. Does not change the active scene
  // unless none was active.
  static Scene* CreateScene(std::string name, int buildIndex = -1);
  // Destroys every object of the scene at once (OnDisable/OnDestroy, children first) and
  // removes it from the loaded list. The persistent scene cannot be unloaded. When the
  // active scene goes, the first remaining loaded scene becomes active.
  static void UnloadScene(Scene* scene);
  // The active scene; an empty "Untitled" scene is made when none is loaded.
  static Scene* GetActiveScene();
  // False when the scene is not loaded.
  static bool SetActiveScene(Scene* scene);
  // Loaded scenes in load order, without the persistent scene.
  static std::vector<Scene*> GetLoadedScenes();
  static int GetSceneCount();
  static Scene* GetSceneAt(int index);
  static Scene* FindByName(std::string_view name);
  static Scene* FindByHandle(int handle);
  // The scene of DontDestroyOnLoad objects, made on first use.
  static Scene* GetPersistentScene();
  // Loaded scenes with the persistent scene last: the search order of Find and friends.
  static std::vector<Scene*> GetSearchOrder();

  // --- engine bookkeeping --------------------------------------------------------------
  // Frees unloaded scenes (destroy sweep).
  static void ReleaseUnloaded();
  // Destroys every scene and object (application shutdown).
  static void Clear();
};

}  // namespace engine

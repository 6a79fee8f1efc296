#pragma once
// A loaded scene: a name, a build index, a handle unique in the run, and its root objects
// in order (it owns them). Scenes are made and removed through SceneRegistry; the persistent
// scene holds the objects kept across scene loads.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  Scene(std::string name, int buildIndex, int handle, bool persistent);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& GetName() const { return name_; }
  int GetBuildIndex() const { return buildIndex_; }
  int GetHandle() const { return handle_; }
  // True from creation until the registry unloads it.
  bool IsLoaded() const { return loaded_; }
  bool IsPersistent() const { return persistent_; }

  int GetRootCount() const { return static_cast<int>(roots_.size()); }
  // Roots not yet destroyed, in order.
  std::vector<GameObject*> GetRootGameObjects() const;

  // Attaches a detached object as the last root; no callbacks run, the caller follows up
  // with Lifecycle::Awaken. Returns the object.
  GameObject* AddRoot(std::unique_ptr<GameObject> obj);

  // --- engine bookkeeping (not for game code) ------------------------------------------
  std::vector<std::unique_ptr<GameObject>>& RootSlots() { return roots_; }
  // Detaches a root from this scene and hands it over; null when it is not a root here.
  std::unique_ptr<GameObject> TakeRoot(GameObject* obj);
  void SetLoaded(bool v) { loaded_ = v; }

 private:
  std::string name_;
  int buildIndex_;
  int handle_;
  bool persistent_;
  bool loaded_ = true;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine

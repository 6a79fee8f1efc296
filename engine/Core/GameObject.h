#pragma once
// An object in a scene: a name, tag, layer, active flag, its Transform and its components,
// all owned by it. Root objects are owned by their scene, children by their parent's
// transform. Create live objects with Create(); loaders build subtrees with CreateDetached()
// (no callbacks), attach them with Scene::AddRoot / Transform::AddChild and then call
// Lifecycle::Awaken.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
 public:
  explicit GameObject(std::string name = "New Game Object");
  ~GameObject() override;

  // A new root object in the active scene, live at once.
  static GameObject* Create(std::string name = "New Game Object");
  // A new object in no scene; nothing is called on it until it is attached and awakened.
  static std::unique_ptr<GameObject> CreateDetached(std::string name = "New Game Object");

  Transform* GetTransform() const { return transform_; }
  // Hierarchy shortcuts (same as through the transform).
  GameObject* ParentObject() const;
  int ChildObjectCount() const;
  GameObject* ChildObject(int index) const;
  // The scene of the object's root; null while detached.
  Scene* GetScene() const;
  // True when the object's root belongs to a scene (callbacks reach it).
  bool IsLive() const { return GetScene() != nullptr; }

  const std::string& GetTag() const { return tag_; }
  // The tag must be one of the settings' tags; an unknown tag is logged and ignored.
  void SetTag(const std::string& tag);
  // Case-sensitive.
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int GetLayer() const { return layer_; }
  // 0-31; others are logged and ignored.
  void SetLayer(int layer);

  bool GetActiveSelf() const { return activeSelf_; }
  bool GetActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // --- components ----------------------------------------------------------------------
  template <class T, class... A>
  T* AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<A>(args)...)));
  }
  // Adds a built component; Awake/OnEnable run at once when the object is live and active.
  // A Transform (or subclass) replaces the current transform, keeping pose and children.
  Component* AddComponent(std::unique_ptr<Component> component);

  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

  // Every component, transform first, in order of addition; destroyed ones are skipped.
  std::vector<Component*> GetAllComponents() const;
  int GetComponentCount() const;

  // Calls the named method on every component of this object.
  void SendMessage(std::string_view name, const MethodArg& arg = {},
                   SendMessageOptions options = SendMessageOptions::RequireReceiver);
  // On this object and every descendant.
  void BroadcastMessage(std::string_view name, const MethodArg& arg = {},
                        SendMessageOptions options = SendMessageOptions::RequireReceiver);

  // --- lookup in loaded scenes (the persistent scene included) -------------------------
  // First active object with the name; "a/b/c" looks for root "a" and its path "b/c".
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static GameObject* FindGameObjectWithTag(std::string_view tag) { return FindWithTag(tag); }
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  template <class T> static T* FindObjectOfType(bool includeInactive = false);
  template <class T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
  // Every object of every loaded scene in hierarchy order.
  static std::vector<GameObject*> AllObjects(bool includeInactive);

  // --- engine bookkeeping (not for game code) ------------------------------------------
  const std::vector<std::unique_ptr<Component>>& ComponentSlots() const { return components_; }
  std::unique_ptr<Component> TakeComponent(Component* c);
  void SetSceneOfRoot(Scene* s) { scene_ = s; }
  Scene* SceneOfRoot() const { return scene_; }
  void SetActiveInHierarchyFlag(bool v) {
    if (activeInHierarchy_ && !v) detail::NoteHostLoss();
    activeInHierarchy_ = v;
  }
  bool HasAwoken() const { return awoken_; }
  void SetAwoken() { awoken_ = true; }

 private:
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool awoken_ = false;
  Scene* scene_ = nullptr;  // set on roots only
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;  // [0] is the transform
};

// ---- templates ---------------------------------------------------------------------------

template <class T>
T* GameObject::GetComponent() const {
  return detail::FirstComponent<T>(this, detail::ComponentScope::Self, true);
}
template <class T>
std::vector<T*> GameObject::GetComponents() const {
  return detail::AllComponents<T>(this, detail::ComponentScope::Self, true);
}
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  return detail::FirstComponent<T>(this, detail::ComponentScope::Children, includeInactive);
}
template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  return detail::AllComponents<T>(this, detail::ComponentScope::Children, includeInactive);
}
template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  return detail::FirstComponent<T>(this, detail::ComponentScope::Parents, includeInactive);
}
template <class T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
  return detail::AllComponents<T>(this, detail::ComponentScope::Parents, includeInactive);
}

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
  for (GameObject* g : AllObjects(includeInactive)) {
    if (auto* t = g->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (GameObject* g : AllObjects(includeInactive)) {
    for (T* t : g->GetComponents<T>()) out.push_back(t);
  }
  return out;
}

}  // namespace engine

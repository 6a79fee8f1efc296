#pragma once
// Base of every component: a piece of behaviour or data attached to a GameObject, owned by
// it and destroyed with it. The engine calls the virtual callbacks below (empty by default)
// in the order of the frame; see engine/Core/README.md. Kept light: GameObject, Transform and
// Routine are only declared here, so include their headers where they are used.
#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/Core/MethodArg.h"
#include "engine/Core/Object.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Coroutine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Collision;
class Component;
class Routine;
class ILayoutElement;
class ILayoutController;
struct TypeInfo;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

namespace detail {
// Where a component lookup walks from an object: its own components; its subtree depth first
// (a destroyed object and, unless included, an inactive one end the branch); or the object
// and its parents (inactive ones skipped unless included).
enum class ComponentScope { Self, Children, Parents };
// Called for each live component in order; true stops the walk.
using ComponentVisit = bool (*)(void* context, Component* component);
// Null object: nothing is visited.
void VisitComponents(const GameObject* object, ComponentScope scope, bool includeInactive, void* context,
                     ComponentVisit visit);

// Whether a component of c's class converts to the class `target`; `cast` tries it. The answer
// is the same for every component of one class, so it is worked out once per class and thread:
// a failing cast walks the component's whole class tree, and most components a lookup passes
// are not of the type it looks for.
bool IsKind(const std::type_info& target, const Component* c, bool (*cast)(const Component*));

template <class T>
T* CastIfKind(Component* c) {
  if (!IsKind(typeid(T), c, [](const Component* x) { return dynamic_cast<const T*>(x) != nullptr; })) return nullptr;
  return dynamic_cast<T*>(c);
}

// The first component on the walk that is a T (any base or interface of the component).
template <class T>
T* FirstComponent(const GameObject* object, ComponentScope scope, bool includeInactive) {
  T* found = nullptr;
  ComponentVisit visit = [](void* context, Component* c) {
    T* t = CastIfKind<T>(c);
    if (t) *static_cast<T**>(context) = t;
    return t != nullptr;
  };
  VisitComponents(object, scope, includeInactive, &found, visit);
  return found;
}

template <class T>
std::vector<T*> AllComponents(const GameObject* object, ComponentScope scope, bool includeInactive) {
  std::vector<T*> found;
  ComponentVisit visit = [](void* context, Component* c) {
    if (T* t = CastIfKind<T>(c)) static_cast<std::vector<T*>*>(context)->push_back(t);
    return false;
  };
  VisitComponents(object, scope, includeInactive, &found, visit);
  return found;
}
}  // namespace detail

class Component : public Object {
 public:
  Component();
  ~Component() override;

  // --- callbacks -----------------------------------------------------------------------
  // Once, when the object is first active in the hierarchy (even if this is disabled).
  virtual void Awake() {}
  // On every change to active-and-enabled.
  virtual void OnEnable() {}
  // Once, right before the first Update.
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnGUI() {}
  virtual void OnDisable() {}
  // At the destroy sweep, after OnDisable, only when Awake ran.
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnApplicationFocus(bool focused) { (void)focused; }
  virtual void OnApplicationQuit() {}

  // --- UI layout roles ------------------------------------------------------------------
  // The layout pass asks a component its roles rather than casting each one it meets.
  virtual ILayoutElement* AsLayoutElement() { return nullptr; }
  virtual ILayoutController* AsLayoutController() { return nullptr; }
  // A controller that sizes its own rect (it runs before the groups on its object).
  virtual bool IsLayoutSelfController() const { return false; }
  virtual void OnCollisionEnter(const Collision& c) { (void)c; }
  virtual void OnCollisionStay(const Collision& c) { (void)c; }
  virtual void OnCollisionExit(const Collision& c) { (void)c; }
  virtual void OnTriggerEnter(Collider* other) { (void)other; }
  virtual void OnTriggerStay(Collider* other) { (void)other; }
  virtual void OnTriggerExit(Collider* other) { (void)other; }

  // Registered type of the component (answered by the type registry); null otherwise.
  virtual const TypeInfo* GetTypeInfo() const;
  // Readable type name for logs: the registered name, else the C++ type.
  std::string GetTypeName() const;

  // --- object --------------------------------------------------------------------------
  GameObject* GetGameObject() const { return gameObject_; }
  Transform* GetTransform() const;
  const std::string& GetName() const override;
  void SetName(std::string name) override;
  const std::string& GetTag() const;
  void SetTag(const std::string& tag);
  bool CompareTag(std::string_view tag) const;

  bool GetEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and the object active in the hierarchy.
  bool IsActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  // --- routines ------------------------------------------------------------------------
  // Runs the routine's first step before returning. Refused (error logged, empty handle)
  // while the object is inactive or the component destroyed.
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(const Coroutine& handle);
  void StopAllCoroutines();

  // --- named methods -------------------------------------------------------------------
  // Calls the named method on every component of this object.
  void SendMessage(std::string_view name, const MethodArg& arg = {},
                   SendMessageOptions options = SendMessageOptions::RequireReceiver);
  // Calls the named method of this component after `seconds` of scaled time, also while the
  // object is inactive; dropped when the component dies.
  void Invoke(std::string_view name, float seconds);
  // As Invoke, then again every `repeatRate` seconds (repeatRate <= 0: once).
  void InvokeRepeating(std::string_view name, float seconds, float repeatRate);
  void CancelInvoke();
  void CancelInvoke(std::string_view name);
  bool IsInvoking() const;
  bool IsInvoking(std::string_view name) const;

  // --- engine bookkeeping (not for game code) ------------------------------------------
  struct State {
    bool awoken = false;
    bool enabledDelivered = false;  // OnEnable ran and OnDisable has not yet
    bool started = false;
    bool startQueued = false;
    bool destroyDelivered = false;  // OnDestroy ran
    bool isTransform = false;       // transforms get no lifecycle calls
    bool isRectTransform = false;   // UI code tells rect transforms apart without a cast
    int frameSlot = -1;             // index in the per-frame list, -1 when not listed
    int walkSlot[4] = {-1, -1, -1, -1};  // index in each frame callback's walk, -1 when not in it
    int routineCount = 0;           // live routines hosted here
    int invokeCount = 0;            // pending invokes of this component
  };
  State& EngineState() { return state_; }
  const State& EngineState() const { return state_; }
  void AttachTo(GameObject* owner) {
    if (gameObject_ && gameObject_ != owner) detail::NoteHostLoss();
    gameObject_ = owner;
  }

 private:
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  State state_;
};

template <class T>
T* Component::GetComponent() const {
  return detail::FirstComponent<T>(gameObject_, detail::ComponentScope::Self, true);
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return detail::AllComponents<T>(gameObject_, detail::ComponentScope::Self, true);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return detail::FirstComponent<T>(gameObject_, detail::ComponentScope::Children, includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return detail::AllComponents<T>(gameObject_, detail::ComponentScope::Children, includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return detail::FirstComponent<T>(gameObject_, detail::ComponentScope::Parents, includeInactive);
}

}  // namespace engine

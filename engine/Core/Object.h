#pragma once
// Base of everything the engine can destroy: a name, an instance id that is never reused in
// a run, and a destroyed flag. Handles (Ref<T>) observe an object through its control block,
// which outlives the object so that a handle reads null from the moment of destruction.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object;

namespace detail {
// Shared between an object and every handle to it. `object` is cleared when the object is
// destroyed (at the Destroy call, not when memory is freed).
struct ObjectControl {
  Object* object = nullptr;
  // The object's memory until it is freed; lets the engine reach destroyed objects that
  // wait for the destroy sweep. Never handed to game code.
  Object* memory = nullptr;
  std::int64_t instanceId = 0;
};

// Counts the events after which some object may no longer host per-frame work: an object
// destroyed or freed, a game object leaving the active hierarchy, a component moved to
// another object. A check "this host may run" made at count n holds while the count is n.
inline std::atomic<std::uint64_t> gHostLosses{1};
inline void NoteHostLoss() { gHostLosses.fetch_add(1, std::memory_order_relaxed); }
inline std::uint64_t HostLosses() { return gHostLosses.load(std::memory_order_relaxed); }
}  // namespace detail

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Components answer with their object's name.
  virtual const std::string& GetName() const { return name_; }
  virtual void SetName(std::string name) { name_ = std::move(name); }
  // Unique in the run, never reused; counted from 1 in every run, so one seed gives the same ids.
  std::int64_t GetInstanceID() const { return control_->instanceId; }
  // Application::Start: the next object made gets id 1.
  static void RestartInstanceIds();
  // True from the Destroy call on.
  bool IsDestroyed() const { return destroyed_; }

  // Marks the object destroyed: every handle reads null from now on. Called by the engine's
  // Destroy/DestroyImmediate; the owner frees the memory later.
  void MarkDestroyed();

  const std::shared_ptr<detail::ObjectControl>& Control() const { return control_; }

  // Destroys a game object (with its subtree) or a component: handles read null at once,
  // no further callbacks or routines; OnDisable/OnDestroy run at the frame's destroy sweep
  // (children first) and memory is freed then. With a delay (scaled seconds) all of this
  // happens when the delay has run out. Other objects are only marked destroyed.
  static void Destroy(Object* obj, float delay = 0.0f);
  // As Destroy, but OnDisable/OnDestroy run and memory is freed before the call returns.
  // Safe while the engine iterates its lists.
  static void DestroyImmediate(Object* obj);
  // Moves a root object (or a component's root object) into the persistent scene.
  static void DontDestroyOnLoad(Object* obj);

 private:
  std::string name_;
  bool destroyed_ = false;
  std::shared_ptr<detail::ObjectControl> control_;
};

}  // namespace engine

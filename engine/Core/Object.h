#pragma once
// Base of everything the engine can destroy: a name, an instance id that is never reused in
// a run, and a destroyed flag. Handles (Ref<T>) observe an object through its control block,
// which outlives the object so that a handle reads null from the moment of destruction.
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
  std::int64_t instanceId = 0;
};
}  // namespace detail

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& GetName() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // Unique in the run, never reused.
  std::int64_t GetInstanceID() const { return control_->instanceId; }
  // True from the Destroy call on.
  bool IsDestroyed() const { return destroyed_; }

  // Marks the object destroyed: every handle reads null from now on. Called by the engine's
  // Destroy/DestroyImmediate; the owner frees the memory later.
  void MarkDestroyed();

  const std::shared_ptr<detail::ObjectControl>& Control() const { return control_; }

 private:
  std::string name_;
  bool destroyed_ = false;
  std::shared_ptr<detail::ObjectControl> control_;
};

}  // namespace engine

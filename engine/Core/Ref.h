#pragma once
// The one handle to keep an engine object past the current call: copyable and comparable;
// Get() returns null from the moment the object is destroyed. `== nullptr` and `!ref` are the
// liveness checks. Containers keyed by handles use RefHash and RefIdentityEq (below), never
// operator==, which holds every dead handle equal.
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/Core/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) {
    if (object && !static_cast<const Object*>(object)->IsDestroyed()) {
      control_ = static_cast<const Object*>(object)->Control();
    }
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
  Ref(const Ref<U>& other) : control_(other.ControlBlock()) {}

  // Null once the object is destroyed. The cast is static: a Ref<T> is only ever made from a T.
  T* Get() const {
    if (!control_ || !control_->object) return nullptr;
    return static_cast<T*>(control_->object);
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  // Identity of the referenced object, kept after destruction (0 for an empty handle).
  std::int64_t InstanceId() const { return control_ ? control_->instanceId : 0; }

  // Two handles are equal when they name the same object; a handle to a destroyed object
  // also equals null, as scene-object null checks expect.
  friend bool operator==(const Ref& a, const Ref& b) {
    if (!a.Get() || !b.Get()) return !a.Get() && !b.Get();
    return a.control_ == b.control_;
  }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

  const std::shared_ptr<detail::ObjectControl>& ControlBlock() const { return control_; }

 private:
  std::shared_ptr<detail::ObjectControl> control_;
};

// Down-cast of a handle; null when the object is not a U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& ref) {
  return Ref<U>(dynamic_cast<U*>(ref.Get()));
}

// Hash and equality by identity, for containers keyed by handles:
//   std::unordered_map<Ref<Collider>, Hit, RefHash, RefIdentityEq>
// Two handles are one key when they were taken from the same object, alive or dead; a dead
// handle stays its own key, apart from other dead handles and from null, and copies of it
// still find its entry. There is deliberately no std::hash for Ref, so that a container
// cannot fall back on operator==.
struct RefHash {
  template <class T>
  std::size_t operator()(const Ref<T>& r) const noexcept {
    return std::hash<std::int64_t>()(r.InstanceId());
  }
};
struct RefIdentityEq {
  template <class T, class U>
  bool operator()(const Ref<T>& a, const Ref<U>& b) const noexcept {
    return a.ControlBlock() == b.ControlBlock();
  }
};

}  // namespace engine

#pragma once
// Comparable delegate: a callable that remembers what it is bound to, so that the same
// method on the same object compares equal and a listener can be removed by value.
// Actions built from lambdas or free functions compare equal only to their own copies.
//
// An action bound to an engine object (a method of a class derived from Object, or any
// callable given an owner object) holds a weak handle to it: from the moment the object is
// destroyed, or freed, calling the action does nothing. Classes that are not engine objects
// bind through a Lifetime token they own, with the same effect. A callable that must outlive
// everything says so with Action::Unowned; it calls its target as given.
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/Core/Lifetime.h"
#include "engine/Core/Object.h"

namespace engine {

namespace detail {
inline std::uint64_t NextActionId() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

// The control block of an engine object, or null for anything else.
template <class T>
std::shared_ptr<ObjectControl> ControlOf(const T* target) {
  if constexpr (std::is_base_of_v<Object, T>) {
    if (target) return static_cast<const Object*>(target)->Control();
  }
  return nullptr;
}
}  // namespace detail

template <class... Args>
class Action {
  template <class F>
  static constexpr bool kCallable = !std::is_same_v<std::decay_t<F>, Action> && !std::is_pointer_v<std::decay_t<F>> &&
                                    !std::is_member_pointer_v<std::decay_t<F>> && std::is_invocable_v<F&, Args...>;

 public:
  Action() = default;
  Action(std::nullptr_t) {}

  // Bound to a method of an object: identity is (object, method).
  template <class T>
  Action(T* target, void (T::*method)(Args...)) : target_(target), owner_(detail::ControlOf(target)) {
    static_assert(sizeof(method) <= sizeof(method_), "method pointer too large");
    std::memcpy(method_, &method, sizeof(method));
    fn_ = [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); };
  }
  template <class T>
  Action(const T* target, void (T::*method)(Args...) const) : target_(target), owner_(detail::ControlOf(target)) {
    static_assert(sizeof(method) <= sizeof(method_), "method pointer too large");
    std::memcpy(method_, &method, sizeof(method));
    fn_ = [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); };
  }

  // Bound to a method whose result the caller does not want (a handler list that ignores
  // what its handlers answer): identity is (object, method), the result is dropped.
  template <class T, class R, class = std::enable_if_t<!std::is_void_v<R>>>
  Action(T* target, R (T::*method)(Args...)) : target_(target), owner_(detail::ControlOf(target)) {
    static_assert(sizeof(method) <= sizeof(method_), "method pointer too large");
    std::memcpy(method_, &method, sizeof(method));
    fn_ = [target, method](Args... args) { (void)(target->*method)(std::forward<Args>(args)...); };
  }

  // A free function: identity is the function.
  Action(void (*fn)(Args...)) : id_(0) {
    std::memcpy(method_, &fn, sizeof(fn));
    fn_ = fn;
  }

  // Any other callable: identity is this construction (copies compare equal).
  template <class F, class = std::enable_if_t<kCallable<F>>>
  Action(F&& f) : id_(detail::NextActionId()), fn_(std::forward<F>(f)) {}

  // Any other callable that serves `owner` (a lambda capturing it, say): does nothing once
  // owner is gone. A null owner binds nothing. Identity is this construction.
  template <class F, class = std::enable_if_t<kCallable<F>>>
  Action(const Object* owner, F&& f)
      : id_(detail::NextActionId()), owner_(detail::ControlOf(owner)), fn_(std::forward<F>(f)) {}
  // Any other callable that serves the holder of `life`: does nothing once the token is gone.
  template <class F, class = std::enable_if_t<kCallable<F>>>
  Action(const Lifetime& life, F&& f)
      : id_(detail::NextActionId()), life_(life.Watch()), lifeBound_(true), fn_(std::forward<F>(f)) {}
  // A callable bound to nothing, for the rare callback that must outlive every object (it is
  // called as long as someone holds it). Identity is this construction.
  template <class F, class = std::enable_if_t<kCallable<F>>>
  static Action Unowned(F&& f) {
    return Action(std::forward<F>(f));
  }
  // Another action, kept only while `owner` lives; a null owner leaves it as it is.
  Action(const Object* owner, Action inner) {
    if (!owner || !inner) {
      *this = std::move(inner);
      return;
    }
    id_ = detail::NextActionId();
    owner_ = owner->Control();
    fn_ = std::move(inner);
  }

  // Calls the target; an empty or expired action does nothing.
  void operator()(Args... args) const {
    if (fn_ && !Expired()) fn_(std::forward<Args>(args)...);
  }
  void Invoke(Args... args) const { (*this)(std::forward<Args>(args)...); }

  // True when the action holds a callable, expired or not.
  explicit operator bool() const { return static_cast<bool>(fn_); }
  // True once the object the action is bound to has been destroyed or freed, or its lifetime
  // token is gone.
  bool Expired() const { return (owner_ && !owner_->object) || (lifeBound_ && life_.expired()); }

  // Same callable bound to the same object; an object is told apart from a later one that
  // reuses its memory.
  bool operator==(const Action& o) const {
    if (!fn_ || !o.fn_) return !fn_ && !o.fn_;
    return target_ == o.target_ && owner_ == o.owner_ && id_ == o.id_ &&
           std::memcmp(method_, o.method_, sizeof(method_)) == 0;
  }
  bool operator==(std::nullptr_t) const { return !fn_; }

  // The object the action is bound to, or null for unbound callables.
  const void* Target() const { return target_; }

 private:
  const void* target_ = nullptr;
  std::uint64_t id_ = 0;
  unsigned char method_[16] = {};
  std::shared_ptr<detail::ObjectControl> owner_;  // set when bound to an engine object
  std::weak_ptr<const void> life_;                 // set when bound through a Lifetime
  bool lifeBound_ = false;
  std::function<void(Args...)> fn_;
};

}  // namespace engine

#pragma once
// Comparable delegate: a callable that remembers what it is bound to, so that the same
// method on the same object compares equal and a listener can be removed by value.
// Actions built from lambdas or free functions compare equal only to their own copies.
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

namespace detail {
inline std::uint64_t NextActionId() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace detail

template <class... Args>
class Action {
 public:
  Action() = default;
  Action(std::nullptr_t) {}

  // Bound to a method of an object: identity is (object, method).
  template <class T>
  Action(T* target, void (T::*method)(Args...)) : target_(target) {
    static_assert(sizeof(method) <= sizeof(method_), "method pointer too large");
    std::memcpy(method_, &method, sizeof(method));
    fn_ = [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); };
  }
  template <class T>
  Action(const T* target, void (T::*method)(Args...) const) : target_(target) {
    static_assert(sizeof(method) <= sizeof(method_), "method pointer too large");
    std::memcpy(method_, &method, sizeof(method));
    fn_ = [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); };
  }

  // A free function: identity is the function.
  Action(void (*fn)(Args...)) : id_(0) {
    std::memcpy(method_, &fn, sizeof(fn));
    fn_ = fn;
  }

  // Any other callable: identity is this construction (copies compare equal).
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Action> &&
                                              !std::is_pointer_v<std::decay_t<F>> &&
                                              std::is_invocable_v<F&, Args...>>>
  Action(F&& f) : id_(detail::NextActionId()), fn_(std::forward<F>(f)) {}

  // Calls the target; an empty action does nothing.
  void operator()(Args... args) const {
    if (fn_) fn_(std::forward<Args>(args)...);
  }
  void Invoke(Args... args) const { (*this)(std::forward<Args>(args)...); }

  explicit operator bool() const { return static_cast<bool>(fn_); }
  bool operator==(const Action& o) const {
    if (!fn_ || !o.fn_) return !fn_ && !o.fn_;
    return target_ == o.target_ && id_ == o.id_ && std::memcmp(method_, o.method_, sizeof(method_)) == 0;
  }
  bool operator==(std::nullptr_t) const { return !fn_; }

  // The object the action is bound to, or null for unbound callables.
  const void* Target() const { return target_; }

 private:
  const void* target_ = nullptr;
  std::uint64_t id_ = 0;
  unsigned char method_[16] = {};
  std::function<void(Args...)> fn_;
};

}  // namespace engine

#pragma once
// A resumable routine for the scheduler: each step yields a wait instruction (as std::any:
// nothing, an int of frames, a float or double of game seconds, a node to wait for, a load
// request that the routine polls itself) or ends.
// Written as a coroutine (`co_yield 3;`) or built from a step function.
#include <any>
#include <coroutine>
#include <memory>
#include <type_traits>
#include <exception>
#include <functional>
#include <utility>

#include "engine/Core/AsyncOperation.h"

namespace KT::Framework {

namespace fiberdetail {
template <class T>
struct SharedAsync : std::false_type {};
template <class T>
struct SharedAsync<std::shared_ptr<T>> : std::is_base_of<engine::AsyncOperation, T> {};
}  // namespace fiberdetail

// A load request (any engine::AsyncOperation) is kept as std::shared_ptr<AsyncOperation>.
template <class V>
std::any FiberYield(V&& value) {
  using D = std::decay_t<V>;
  if constexpr (fiberdetail::SharedAsync<D>::value) {
    return std::any(std::static_pointer_cast<engine::AsyncOperation>(value));
  } else {
    return std::any(std::forward<V>(value));
  }
}

class Fiber {
 public:
  struct promise_type {
    std::any current;
    std::exception_ptr error;
    Fiber get_return_object() { return Fiber(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    template <class V>
    std::suspend_always yield_value(V&& value) {
      current = FiberYield(std::forward<V>(value));
      return {};
    }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Fiber() = default;
  // step(yielded) advances one step: false when the routine has ended, else sets yielded.
  explicit Fiber(std::function<bool(std::any& yielded)> step) : step_(std::move(step)) {}
  Fiber(Fiber&& o) noexcept : handle_(std::exchange(o.handle_, {})), step_(std::move(o.step_)), current_(std::move(o.current_)) {}
  Fiber& operator=(Fiber&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
      step_ = std::move(o.step_);
      current_ = std::move(o.current_);
    }
    return *this;
  }
  ~Fiber() {
    if (handle_) handle_.destroy();
  }

  explicit operator bool() const { return handle_ || step_; }

  // Advances one step; false once the routine has ended. A failure inside the routine is
  // rethrown here and the routine counts as ended.
  bool MoveNext() {
    if (handle_) {
      if (handle_.done()) return false;
      handle_.promise().current.reset();
      handle_.resume();
      if (auto error = std::exchange(handle_.promise().error, nullptr)) std::rethrow_exception(error);
      return !handle_.done();
    }
    if (!step_) return false;
    current_.reset();
    return step_(current_);
  }
  // The value yielded by the last step (empty for "nothing").
  const std::any& Current() const { return handle_ ? handle_.promise().current : current_; }

 private:
  explicit Fiber(std::coroutine_handle<promise_type> h) : handle_(h) {}
  std::coroutine_handle<promise_type> handle_;
  std::function<bool(std::any&)> step_;
  std::any current_;
};

}  // namespace KT::Framework

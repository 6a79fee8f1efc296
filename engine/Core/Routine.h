#pragma once
// A routine: a C++20 coroutine that the engine resumes frame by frame. Write one as a
// function returning Routine and start it with Component::StartCoroutine; it then belongs to
// the scheduler and lives while its host component exists and its object is active.
//
//   Routine Blink() { for (;;) { Toggle(); co_await WaitForSeconds{0.5f}; } }
//   StartCoroutine(Blink());
//
// A routine may await NextFrame, EndOfFrame, WaitForSeconds, WaitForSecondsRealtime,
// WaitUntil, WaitWhile, another Routine (run as a nested step, its first step at once) and
// any AsyncOperation. A throw inside a nested routine comes out of the co_await in its parent.
// Beware of capturing lambdas as routines: their captures live in the lambda object, not in
// the routine; use member functions or pass values as parameters.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/Core/Awaitables.h"

namespace engine {

class AsyncOperation;

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  // What the innermost running routine waits for.
  enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, SecondsRealtime, Until, While, Nested, Async };

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  // Suspends after the promise recorded the wait.
  struct WaitAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
  };

  // Owns the nested routine's frame until the parent's co_await ends.
  struct NestedAwaiter {
    promise_type* parent = nullptr;
    Handle child;
    NestedAwaiter(promise_type* p, Handle c) : parent(p), child(c) {}
    NestedAwaiter(NestedAwaiter&& o) noexcept : parent(o.parent), child(std::exchange(o.child, {})) {}
    NestedAwaiter(const NestedAwaiter&) = delete;
    ~NestedAwaiter();
    bool await_ready();
    void await_suspend(Handle h);
    void await_resume();
  };

  struct AsyncAwaiter {
    promise_type* promise;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept;
  };

  struct promise_type {
    // What every resume reads comes first, so that it shares a cache line with the frame's
    // resume and destroy pointers.
    WaitKind wait = WaitKind::None;
    std::int64_t waitFrame = 0;  // frame of the yield; per-frame waits resume in a later frame
    Handle child;                // nested routine being awaited
    Handle parent;               // routine awaiting this one
    std::uint64_t waitPass = 0;  // end-of-frame pass count at the yield
    double waitTime = 0;         // scaled or unscaled target time in seconds
    std::function<bool()> predicate;
    std::shared_ptr<AsyncOperation> asyncKeep;  // keeps an awaited operation alive
    AsyncOperation* async = nullptr;
    std::exception_ptr error;

    // Frames come from a pool of size classes (see Routine.cpp), so the frames of routines
    // started together lie together and the frame walks read them in order.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(EndOfFrame);
    WaitAwaiter await_transform(WaitForSeconds w);
    WaitAwaiter await_transform(WaitForSecondsRealtime w);
    WaitAwaiter await_transform(WaitUntil w);
    WaitAwaiter await_transform(WaitWhile w);
    NestedAwaiter await_transform(Routine&& child);
    AsyncAwaiter await_transform(AsyncOperation& op);
    AsyncAwaiter await_transform(AsyncOperation* op);
    template <class T, class = std::enable_if_t<std::is_base_of_v<AsyncOperation, T>>>
    AsyncAwaiter await_transform(const std::shared_ptr<T>& op) {
      return AwaitShared(std::static_pointer_cast<AsyncOperation>(op));
    }
    AsyncAwaiter AwaitShared(std::shared_ptr<AsyncOperation> op);
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  explicit operator bool() const { return static_cast<bool>(handle_); }
  bool Done() const { return !handle_ || handle_.done(); }
  Handle GetHandle() const { return handle_; }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

inline Routine::NestedAwaiter Routine::promise_type::await_transform(Routine&& child) {
  return NestedAwaiter(this, child.Release());
}

}  // namespace engine

#pragma once
// What a routine can wait for. Each is used as `co_await NextFrame{};` inside a Routine.
// Per-frame waits resume in the frame's routine step (after Update); EndOfFrame resumes
// after rendering, before the destroy sweep.
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

// Resumes in the next frame.
struct NextFrame {};
// Resumes at the end of the current frame (of the next one when already past it).
struct EndOfFrame {};
// Resumes once `seconds` of scaled time have passed; seconds <= 0 waits one frame.
struct WaitForSeconds {
  float seconds = 0;
};
// As WaitForSeconds in unscaled time.
struct WaitForSecondsRealtime {
  float seconds = 0;
};
// Resumes in the first frame, from the next one on, in which the predicate holds.
//
// GCC 12 destroys a lambda created inside a co_await expression twice. A lambda that
// captures only pointers, references or `this` is unaffected; one that owns what it
// captures (a shared_ptr, a string, a container) must be made before the co_await:
//   auto ready = [op] { return op->IsDone(); };   // or: WaitUntil w{[op] {...}};
//   co_await WaitUntil{ready};
// The member form needs no lambda: co_await WaitUntil{this, &Door::IsOpen};
struct WaitUntil {
  std::function<bool()> predicate;
  template <class F, class = std::enable_if_t<std::is_invocable_r_v<bool, F&>>>
  WaitUntil(F&& f) : predicate(std::forward<F>(f)) {}
  template <class T>
  WaitUntil(T* obj, bool (T::*method)() const) : predicate([obj, method] { return (obj->*method)(); }) {}
  template <class T>
  WaitUntil(T* obj, bool (T::*method)()) : predicate([obj, method] { return (obj->*method)(); }) {}
};
// Resumes in the first frame, from the next one on, in which the predicate is false. Same
// construction rules as WaitUntil.
struct WaitWhile {
  std::function<bool()> predicate;
  template <class F, class = std::enable_if_t<std::is_invocable_r_v<bool, F&>>>
  WaitWhile(F&& f) : predicate(std::forward<F>(f)) {}
  template <class T>
  WaitWhile(T* obj, bool (T::*method)() const) : predicate([obj, method] { return (obj->*method)(); }) {}
  template <class T>
  WaitWhile(T* obj, bool (T::*method)()) : predicate([obj, method] { return (obj->*method)(); }) {}
};

}  // namespace engine

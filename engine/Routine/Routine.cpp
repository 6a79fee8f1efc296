/*
 * Holds the coroutine side of routines: each co_await stores in the promise what is being waited
 * for, and the routine stays suspended until it is resumed from outside. Nested routines are
 * linked through parent and child handles, and a finished child passes control straight to its
 * parent.
 */
#include "engine/Routine/Routine.h"

#include "engine/Core/Time.h"
#include "engine/Routine/AsyncOperation.h"
#include "engine/Routine/RoutineScheduler.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(o.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// Returning the parent's handle resumes it without deepening the call stack. The links are cleared
// first, since the parent may start another wait as soon as it runs. Without a parent, the
// finished frame stays suspended until its owner destroys it.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  Handle parent = h.promise().parent;
  if (parent) {
    // The parent resumes at once from its co_await of this routine.
    parent.promise().child = {};
    parent.promise().wait = WaitKind::None;
    return parent;
  }
  return std::noop_coroutine();
}

namespace {
void FrameWait(Routine::promise_type& p, Routine::WaitKind kind) {
  p.wait = kind;
  p.waitFrame = Time::GetFrameCount();
}
}  // namespace

Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
  FrameWait(*this, WaitKind::NextFrame);
  return {};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(EndOfFrame) {
  // Records the end-of-frame pass instead of the frame number, since a frame's number alone does
  // not tell whether its end has already been handled.
  wait = WaitKind::EndOfFrame;
  waitPass = RoutineScheduler::EndOfFramePass();
  return {};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds w) {
  if (w.seconds <= 0) {
    FrameWait(*this, WaitKind::NextFrame);
  } else {
    FrameWait(*this, WaitKind::Seconds);
    // Stores a deadline, not a remainder: 0.5 seconds awaited at time 10 gives 10.5.
    waitTime = Time::GetTimeAsDouble() + w.seconds;
  }
  return {};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  if (w.seconds <= 0) {
    FrameWait(*this, WaitKind::NextFrame);
  } else {
    FrameWait(*this, WaitKind::SecondsRealtime);
    waitTime = Time::GetUnscaledTimeAsDouble() + w.seconds;
  }
  return {};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitUntil w) {
  FrameWait(*this, WaitKind::Until);
  predicate = std::move(w.predicate);
  return {};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitWhile w) {
  FrameWait(*this, WaitKind::While);
  predicate = std::move(w.predicate);
  return {};
}

Routine::AsyncAwaiter Routine::promise_type::await_transform(AsyncOperation& op) {
  // Kept alive when it is shared; otherwise its owner keeps it.
  FrameWait(*this, WaitKind::Async);
  async = &op;
  asyncKeep = op.weak_from_this().lock();
  return {this};
}

Routine::AsyncAwaiter Routine::promise_type::await_transform(AsyncOperation* op) {
  // A null operation waits one frame.
  if (!op) {
    FrameWait(*this, WaitKind::NextFrame);
    return {this};
  }
  return await_transform(*op);
}

Routine::AsyncAwaiter Routine::promise_type::AwaitShared(std::shared_ptr<AsyncOperation> op) {
  FrameWait(*this, WaitKind::Async);
  async = op.get();
  asyncKeep = std::move(op);
  return {this};
}

void Routine::AsyncAwaiter::await_resume() const noexcept {
  promise->async = nullptr;
  promise->asyncKeep.reset();
}

// The awaiter owns the child's frame, so destroying the parent in mid-wait frees the child too.
Routine::NestedAwaiter::~NestedAwaiter() {
  if (child) child.destroy();
}

// A child that finishes in its first step has no parent link yet, so control returns here and the
// parent never suspends.
bool Routine::NestedAwaiter::await_ready() {
  if (!child) return true;
  child.resume();  // the first step runs at once
  return child.done();
}

void Routine::NestedAwaiter::await_suspend(Handle h) {
  h.promise().child = child;
  h.promise().wait = WaitKind::Nested;
  child.promise().parent = h;
}

void Routine::NestedAwaiter::await_resume() {
  if (child && child.promise().error) {
    std::exception_ptr e = child.promise().error;
    // Cleared before rethrowing, so the error surfaces once, at the parent's co_await.
    child.promise().error = nullptr;
    std::rethrow_exception(e);
  }
}

}  // namespace engine

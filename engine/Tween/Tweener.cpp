/*
 * Turns a time position into a loop, a progress and an eased value, and runs the callbacks.
 * Advance adds the frame time and calls Goto, which waits out the delay, starts the tween once and
 * then calls ApplyProgress or, at the end, ApplyFinal for the subclass to apply. Once active_ is
 * false, Advance, Goto and Finish do nothing, and since callbacks may end the tween, active_ is
 * tested again after them.
 */
#include "engine/Tween/Tweener.h"

#include <cmath>
#include <cstdio>
#include <exception>

#include "engine/Core/GuardedCall.h"
#include "engine/Tween/TweenReport.h"

namespace engine {

namespace {
// Time sums of float frame steps land a hair off the duration; within this they count as
// reached, so a tween ends on the frame its duration is reached.
constexpr double EPSILON = 1e-5;
}  // namespace

// Endless is stored as -1. A count of 0 is endless for Yoyo but plays once for the other types.
Tweener* Tweener::SetLoops(int loops, LoopType type) {
  loopType_ = type;
  if (loops < 0 || (loops == 0 && type == LoopType::Yoyo)) {
    loops_ = -1;
  } else {
    loops_ = loops < 1 ? 1 : loops;
  }
  return this;
}

Tweener* Tweener::SetTarget(const Object* target) {
  if (!target) {
    hasTarget_ = false;
    target_ = nullptr;
    targetId_ = 0;
    return this;
  }
  hasTarget_ = true;
  target_ = Ref<Object>(const_cast<Object*>(target));
  targetId_ = target->GetInstanceID();
  return this;
}

// hasTarget_ tells a tween that was never bound from one whose object has died; target_ is null in
// both cases.
bool Tweener::TargetAlive() const { return !hasTarget_ || target_.Get() != nullptr; }

// The delay counts once, not per loop: delay 1, duration 2 and 3 loops give 7.
double Tweener::FullDuration() const {
  if (loops_ < 0) return std::numeric_limits<double>::infinity();
  return delay_ + duration_ * loops_;
}

void Tweener::RunCallback(const Action<>& a, const char* which) {
  if (!a) return;
  GuardedCall(a, [&](const std::exception* e) { TweenReport::Exception(which, e ? e->what() : "unknown exception"); });
}

void Tweener::Goto(double t) {
  if (!active_) return;
  gotoTime_ = t;
  // Only an unstarted tween ignores times before its delay; a started one goes on and is held at
  // its start value.
  if (t < delay_ - EPSILON && !started_) return;
  if (!TargetAlive()) return;
  if (!started_) {
    // Set before OnStart runs, so a Goto made from that callback does not start the tween again.
    started_ = true;
    Startup();
    RunCallback(onStart_, "OnStart");
    if (!active_) return;
  }
  double u = t - delay_;
  if (u < 0) u = 0;
  double full = loops_ < 0 ? std::numeric_limits<double>::infinity() : duration_ * loops_;
  if (u >= full - EPSILON) {
    // The end: exact final value.
    int n = loops_;
    // An even number of yoyo passes ends where it began: two loops go there and back.
    bool atStart = loopType_ == LoopType::Yoyo && n % 2 == 0;
    ApplyFinal(n, atStart);
    RunCallback(onUpdate_, "OnUpdate");
    // A sequence keeps calling Goto on children already past their end; this flag keeps completion
    // from being announced each time.
    if (!completed_) {
      completed_ = true;
      RunCallback(onStepComplete_, "OnStepComplete");
      RunCallback(onComplete_, "OnComplete");
    }
    lastLoop_ = n - 1;
    return;
  }
  completed_ = false;
  int loop = 0;
  double local = u;
  if (duration_ > 0) {
    // With duration 2 and u = 5 this gives loop 2 and local 1, so p is 0.5.
    loop = static_cast<int>(std::floor(u / duration_));
    local = u - loop * duration_;
    // Just short of a loop boundary counts as the boundary.
    if (duration_ - local < EPSILON) {
      ++loop;
      local = 0;
    }
  }
  // A jump across several loops reports one step, and the first pass reports none because
  // lastLoop_ starts from -1 after a rewind.
  if (lastLoop_ >= 0 && loop > lastLoop_) RunCallback(onStepComplete_, "OnStepComplete");
  lastLoop_ = loop;
  float p = duration_ > 0 ? static_cast<float>(local / duration_) : 1.0f;
  // Mirrored before easing, so the way back retraces the same curve.
  if (loopType_ == LoopType::Yoyo && loop % 2 == 1) p = 1.0f - p;
  float e = EaseCurve::Evaluate(ease_, p);
  ApplyProgress(e, loopType_ == LoopType::Incremental ? loop : 0);
  RunCallback(onUpdate_, "OnUpdate");
}

// started_ stays true, so playing again skips Startup and OnStart, while completion can be
// announced again.
void Tweener::Rewind() {
  if (!started_) return;
  ApplyStart();
  completed_ = false;
  lastLoop_ = -1;
}

bool Tweener::Advance(double dt) {
  if (!active_) return false;
  if (!TargetAlive()) {
    // The target died: the tween ends quietly, no callbacks.
    active_ = false;
    return false;
  }
  if (paused_) return true;
  position_ += dt;
  Goto(position_);
  // A callback inside Goto has already ended the tween, and Finish ran OnKill then.
  if (!active_) return false;
  if (!TargetAlive()) {
    active_ = false;
    return false;
  }
  if (position_ >= FullDuration() - EPSILON) {
    active_ = false;
    RunCallback(onKill_, "OnKill");
    return false;
  }
  return true;
}

void Tweener::Finish(bool runComplete) {
  if (!active_) return;
  if (runComplete && loops_ >= 0 && TargetAlive()) {
    // Must come before active_ is cleared, because Goto ignores an inactive tween.
    position_ = FullDuration();
    Goto(position_);
  }
  active_ = false;
  RunCallback(onKill_, "OnKill");
}

void Tweener::Kill(bool complete) { Finish(complete); }

// Leaves an endless tween running, whereas Kill(true) ends it without applying a final value.
void Tweener::Complete() {
  if (!active_ || loops_ < 0) return;
  Finish(true);
}

}  // namespace engine

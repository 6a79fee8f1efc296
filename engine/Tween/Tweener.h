#pragma once
// One tween: something that changes over time (a value between a start and an end, a
// sequence of tweens, or just a delay before a callback). Held by std::shared_ptr; the
// tween manager keeps it while it is active, callers may keep handles to pause, kill or
// query it (a killed tween stays inactive for good). Setters return the tween so they can
// be chained; they take effect until the tween starts (loops and ease at any time).
//
// Timing: a tween first waits its delay, then runs `duration` seconds per loop. Its start
// value is read when the delay is over. At the end of its last loop it is set exactly to
// its final value (end, or start again after an even number of yoyo loops, or start + n
// changes for n incremental loops), then OnComplete and OnKill run and it is dropped.
// A tween bound to a target (SetTarget) ends quietly, without callbacks, once the target is
// destroyed; KillTarget kills every tween bound to one target.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "engine/Core/Action.h"
#include "engine/Core/Object.h"
#include "engine/Core/Ref.h"
#include "engine/Tween/Ease.h"

namespace engine {

class Sequence;

class Tweener : public std::enable_shared_from_this<Tweener> {
 public:
  virtual ~Tweener() = default;
  Tweener(const Tweener&) = delete;
  Tweener& operator=(const Tweener&) = delete;

  Tweener* SetEase(Ease ease) {
    ease_ = ease;
    return this;
  }
  Tweener* SetDelay(float seconds) {
    delay_ = seconds > 0 ? seconds : 0;
    return this;
  }
  // loops < 0 (or 0 with a yoyo) repeats for ever; 0 and 1 both mean once.
  Tweener* SetLoops(int loops, LoopType type = LoopType::Restart);
  // True: advances with unscaled time, so it keeps running while the time scale is 0.
  Tweener* SetUpdate(bool ignoreTimeScale) {
    ignoreTimeScale_ = ignoreTimeScale;
    return this;
  }
  // The end value is added to the start value instead of replacing it.
  Tweener* SetRelative(bool relative = true) {
    relative_ = relative;
    return this;
  }
  Tweener* SetTarget(const Object* target);
  Tweener* SetId(std::string id) {
    id_ = std::move(id);
    return this;
  }
  Tweener* OnStart(Action<> a) {
    onStart_ = std::move(a);
    return this;
  }
  Tweener* OnUpdate(Action<> a) {
    onUpdate_ = std::move(a);
    return this;
  }
  Tweener* OnStepComplete(Action<> a) {
    onStepComplete_ = std::move(a);
    return this;
  }
  Tweener* OnComplete(Action<> a) {
    onComplete_ = std::move(a);
    return this;
  }
  Tweener* OnKill(Action<> a) {
    onKill_ = std::move(a);
    return this;
  }

  void Pause() { paused_ = true; }
  void Play() { paused_ = false; }
  // Ends the tween; with `complete` it first jumps to its final value and runs OnComplete.
  // OnKill runs either way. A tween inside a sequence is killed with its sequence.
  void Kill(bool complete = false);
  // Jumps to the final value and completes (no effect on an infinite tween).
  void Complete();

  bool IsActive() const { return active_; }
  bool IsPlaying() const { return active_ && !paused_; }
  bool IsComplete() const { return completed_; }
  bool IsIgnoringTimeScale() const { return ignoreTimeScale_; }
  bool IsInSequence() const { return inSequence_; }
  float GetDuration() const { return static_cast<float>(duration_); }
  float GetDelay() const { return delay_; }
  int GetLoops() const { return loops_; }
  // Seconds played, delay included.
  double GetPosition() const { return position_; }
  const std::string& GetId() const { return id_; }
  std::int64_t GetTargetId() const { return targetId_; }
  bool HasTarget() const { return hasTarget_; }
  // False once a bound target is destroyed.
  bool TargetAlive() const;

  // Delay plus every loop; infinite for endless loops.
  double FullDuration() const;

  // --- driven by the manager and by sequences ----------------------------------------
  // Advances by `dt` seconds (ignored while paused); returns false once the tween is over.
  bool Advance(double dt);
  // Puts the tween at `t` seconds of its own timeline (delay included), running callbacks
  // for what it passes. Used by sequences; t may go backwards (yoyo).
  virtual void Goto(double t);
  // Back to the state before its start (sequence restart): start values, no callbacks.
  virtual void Rewind();
  void MarkInSequence() { inSequence_ = true; }

 protected:
  explicit Tweener(double duration) : duration_(duration > 0 ? duration : 0) {}
  // Reads start values (once, when the delay is over).
  virtual void Startup() {}
  // Sets the value for eased progress `e` in loop `loopIndex` (0-based).
  virtual void ApplyProgress(float /*e*/, int /*loopIndex*/) {}
  // Sets the exact final value after `loops` loops; `atStart` for an even yoyo.
  virtual void ApplyFinal(int /*loops*/, bool /*atStart*/) {}
  // Sets the exact start value (rewind).
  virtual void ApplyStart() {}
  bool IsRelative() const { return relative_; }
  LoopType GetLoopType() const { return loopType_; }
  void RunCallback(const Action<>& a, const char* which);

  double duration_;
  double position_ = 0;
  double gotoTime_ = 0;  // the time of the Goto being applied

 private:
  friend class Sequence;
  void Finish(bool runComplete);

  Ease ease_ = Ease::Unset;
  float delay_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  bool ignoreTimeScale_ = false;
  bool relative_ = false;
  bool paused_ = false;
  bool active_ = true;
  bool started_ = false;
  bool completed_ = false;
  bool inSequence_ = false;
  int lastLoop_ = -1;
  bool hasTarget_ = false;
  std::int64_t targetId_ = 0;
  Ref<Object> target_;  // reads null from the target's destruction on
  std::string id_;
  Action<> onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;
};

using TweenHandle = std::shared_ptr<Tweener>;

}  // namespace engine

#pragma once
// Starting and stopping tweens. Every tween made here is active at once and advances from
// the next tween step of the frame. Shortcuts for transforms and widgets bind the tween to
// their object (it dies with it); value tweens and delayed calls are bound with SetTarget.
#include <functional>
#include <memory>
#include <string>

#include "engine/Tween/Sequence.h"
#include "engine/Tween/TweenManager.h"
#include "engine/Tween/ValueTweener.h"

namespace engine {

class Tween {
 public:
  // A value tween through a getter and a setter.
  template <class T>
  static std::shared_ptr<ValueTweener<T>> To(std::function<T()> getter, std::function<void(const T&)> setter, T end,
                                             float duration) {
    auto t = std::make_shared<ValueTweener<T>>(std::move(getter), std::move(setter), end, duration);
    TweenManager::Add(t);
    return t;
  }
  // A value tween of a plain variable: from `from` to `to`, each step handed to `onValue`.
  static std::shared_ptr<ValueTweener<float>> Float(float from, float to, float duration,
                                                    std::function<void(float)> onValue);
  // Calls `callback` after `delay` seconds (scaled time unless `ignoreTimeScale`).
  static TweenHandle DelayedCall(float delay, Action<> callback, bool ignoreTimeScale = false);
  static SequenceHandle NewSequence();

  static int Kill(const TweenHandle& tween, bool complete = false) { return TweenManager::Kill(tween, complete); }
  static int Kill(const Object* target, bool complete = false) { return TweenManager::KillTarget(target, complete); }
  static int KillAll(bool complete = false) { return TweenManager::KillAll(complete); }
};

}  // namespace engine

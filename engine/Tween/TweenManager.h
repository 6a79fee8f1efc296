#pragma once
// Drives every active tween once per frame (the frame's tween step): scaled ones by the
// scaled frame time, ones set to ignore the time scale by the unscaled frame time. Tweens
// started during the step join at the next one. Main thread only.
#include <cstddef>
#include <string>

#include "engine/Tween/Tweener.h"

namespace engine {

class TweenManager {
 public:
  static void Add(const TweenHandle& tween);
  // A sequence took the tween over.
  static void Detach(const Tweener* tween);
  static void Update(double scaledDt, double unscaledDt);

  // Each returns the number of tweens killed.
  static int Kill(const TweenHandle& tween, bool complete = false);
  static int KillTarget(const Object* target, bool complete = false);
  static int KillId(const std::string& id, bool complete = false);
  static int KillAll(bool complete = false);
  static int PauseAll();
  static int PlayAll();
  static std::size_t ActiveCount();
  static bool IsTweening(const Object* target);
  // Drops everything without callbacks (application shutdown).
  static void Clear();
};

}  // namespace engine

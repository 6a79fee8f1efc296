#pragma once
// Shared clock of the self-running UI tweens: they time themselves on unscaled real time
// (seconds since start-up), so they keep moving while game time is stopped. Play starts
// forwards, PlayReverse backwards; the first run may wait `delay` seconds, later runs do not.
#include "engine/Core/Component.h"

namespace Vanto {

class UnscaledTween : public engine::Component {
 public:
  void Play();
  void PlayReverse();

  bool IsPlaying() const { return mDoUpdate; }
  bool IsReversed() const { return mReverse; }

 protected:
  struct Progress {
    float elapsed = 0.0f;   // seconds since the start time
    float fraction = 0.0f;  // elapsed / during, or 1 - that when reversed
  };
  // The step of a running tween; false while it is not running or still in its delay. A delay
  // that has run out restarts the clock and is cleared, so it applies to the first run only.
  bool Advance(float& delay, float during, Progress& out);
  static float Now();

  bool mDoUpdate = false;
  bool mReverse = false;
  float mLastUpdateTime = 0.0f;
};

}  // namespace Vanto

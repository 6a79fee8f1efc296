/*
 * Measures tween progress from a start time stamped by either play call; a subclass polls Advance
 * each step.
 */
#include "game/core/Vanto/UnscaledTween.h"

#include "engine/Core/Time.h"

namespace Vanto {

float UnscaledTween::Now() { return engine::Time::GetRealtimeSinceStartup(); }

void UnscaledTween::Play() {
  mDoUpdate = true;
  mReverse = false;
  mLastUpdateTime = Now();
}

void UnscaledTween::PlayReverse() {
  mDoUpdate = true;
  mReverse = true;
  mLastUpdateTime = Now();
}

bool UnscaledTween::Advance(float& delay, float during, Progress& out) {
  if (during <= 0.0f || !mDoUpdate) return false;
  float now = Now();
  if (delay > 0.0f) {
    if (now - mLastUpdateTime <= delay) return false;
    mLastUpdateTime = now;
    delay = 0.0f;
  }
  // Nothing here clamps the result or clears mDoUpdate: 3 s into a 2 s tween gives 1.5, or -0.5
  // reversed.
  out.elapsed = now - mLastUpdateTime;
  out.fraction = mReverse ? 1.0f - out.elapsed / during : out.elapsed / during;
  return true;
}

}  // namespace Vanto

/*
 * Keeps one clip's playback time in seconds and converts it to and from a fraction of the clip's
 * length, which reads as 0 without a clip.
 */
#include "engine/Animation/AnimationState.h"

#include <cmath>

#include "engine/Animation/AnimationClip.h"

namespace engine {

AnimationState::AnimationState(std::string name, AnimationClip* clip) : name_(std::move(name)), clip_(clip) {}

void AnimationState::SetTime(float t) {
  // A stored NaN would survive every later addition to the time, so it restarts at zero.
  time_ = std::isnan(t) ? 0.0 : t;
  fresh = true;
}

float AnimationState::GetLength() const {
  AnimationClip* c = clip_.Get();
  return c ? c->length : 0.0f;
}

float AnimationState::GetNormalizedTime() const {
  const float len = GetLength();
  return len > 0.0f ? static_cast<float>(time_ / len) : 0.0f;
}

void AnimationState::SetNormalizedTime(float t) { SetTime(t * GetLength()); }

WrapMode AnimationState::GetEffectiveWrapMode() const {
  if (wrapMode != WrapMode::Default) return wrapMode;
  AnimationClip* c = clip_.Get();
  if (c && c->wrapMode != WrapMode::Default) return c->wrapMode;
  return WrapMode::Once;
}

}  // namespace engine

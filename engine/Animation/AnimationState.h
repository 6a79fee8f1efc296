#pragma once
// One clip as an Animation component plays it: its name (the clip's or an alias), speed,
// time and wrap mode. Owned by its Animation; pointers stay valid until the clip is removed
// or the component is destroyed. Time is not wrapped: a looping state counts on past its
// length, and normalizedTime is time / length.
#include <string>

#include "engine/Animation/WrapMode.h"
#include "engine/Core/Ref.h"

namespace engine {

class AnimationClip;

class AnimationState {
 public:
  const std::string& GetName() const { return name_; }
  AnimationClip* GetClip() const { return clip_.Get(); }

  bool enabled = false;  // playing
  float speed = 1.0f;    // negative plays backwards
  float weight = 1.0f;
  int layer = 0;
  WrapMode wrapMode = WrapMode::Default;  // Default: the clip's mode

  float GetTime() const { return time_; }
  void SetTime(float t);
  float GetNormalizedTime() const;
  void SetNormalizedTime(float t);
  float GetLength() const;  // seconds of the clip
  // The mode in force: this state's, else the clip's, else Once.
  WrapMode GetEffectiveWrapMode() const;

  // --- owner bookkeeping ---------------------------------------------------------------
  AnimationState(std::string name, AnimationClip* clip);
  double TimeExact() const { return time_; }
  void SetTimeExact(double t) { time_ = t; }
  bool fresh = true;  // no step since it started: events at the start time still fire

 private:
  std::string name_;
  Ref<AnimationClip> clip_;
  double time_ = 0.0;
};

}  // namespace engine

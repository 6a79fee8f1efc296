#pragma once
// Receiver of a panel clip's animation events: plays a clip on a named child, broadcasts a
// clip to the listening animations, plays or stops a sound effect, and reports an integer
// progress to the statement panel.
#include <string>

#include "engine/Core/Component.h"

class AnimationPromo : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("ObjectName", ObjectName);
    v.Method("AnimationPlay", &AnimationPromo::AnimationPlay);
    v.Method("AnimationPlay2", &AnimationPromo::AnimationPlay2);
    v.Method("PlayAudioClip", &AnimationPromo::PlayAudioClip);
    v.Method("StopAudioClip", &AnimationPromo::StopAudioClip);
    v.Method("AnimationEventInt", &AnimationPromo::AnimationEventInt);
  }

  void AnimationPlay(std::string clipName);
  void AnimationPlay2(std::string clipName);
  void PlayAudioClip(std::string clipName);
  void StopAudioClip(std::string clipName);
  void AnimationEventInt(int value);

  std::string ObjectName;
};

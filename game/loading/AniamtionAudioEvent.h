#pragma once
// Sounds started by animation events: the event's integer is a sound enumeration number.
#include "engine/Core/Component.h"

class AniamtionAudioEvent : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v.Method("PlaySound", &AniamtionAudioEvent::PlaySound);
  }

  // The sound of that number as an effect, once at volume 1; None and numbers outside the
  // list play nothing.
  void PlaySound(int sound);
};

#pragma once
// Sounds started from controls and animations bound to its named methods in the scene.
#include <string>

#include "engine/Core/Component.h"

class AudioPlayer : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v.Method("PlaySoundfxOnce", &AudioPlayer::PlaySoundfxOnce);
    v.Method("PlaySoundfxLoop", &AudioPlayer::PlaySoundfxLoop);
    v.Method("PlayBGM", &AudioPlayer::PlayBGM);
  }

  // The named clip as an effect at volume 1, once or looping.
  void PlaySoundfxOnce(std::string name);
  void PlaySoundfxLoop(std::string name);
  // The menu music, looping.
  void PlayBGM();
};

#pragma once
// A sound asset as the engine knows it without an output device: its name and length.
// Loaded from content (".audio.json": {"length": seconds, "frequency", "channels"}); shared
// by every source that plays it.
#include <memory>
#include <string>

#include "engine/Core/Object.h"

namespace engine {

class AudioClip : public Object {
 public:
  float length = 0.0f;    // seconds
  int frequency = 44100;  // samples per second
  int channels = 1;

  // Null with `error` saying what is wrong.
  static std::unique_ptr<AudioClip> Parse(const std::string& text, std::string& error);

  int GetSamples() const { return static_cast<int>(length * static_cast<float>(frequency)); }
};

}  // namespace engine

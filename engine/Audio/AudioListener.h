#pragma once
// The ears of the scene. Its static volume and pause apply to every source: while paused,
// sources do not advance (unless they ignore the listener pause).
#include "engine/Core/Component.h"

namespace engine {

class AudioListener : public Component {
 public:
  static float GetVolume() { return volume_; }
  static void SetVolume(float v);  // clamped to [0, 1]
  static bool GetPause() { return pause_; }
  static void SetPause(bool p) { pause_ = p; }
  // Back to volume 1, not paused (application start).
  static void Reset();

  template <class V>
  void Visit(V&) {}

 private:
  static inline float volume_ = 1.0f;
  static inline bool pause_ = false;
};

}  // namespace engine

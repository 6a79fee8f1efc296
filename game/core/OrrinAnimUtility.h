#pragma once
// Null-safe helpers on clip animation components: play with a fallback to the default clip,
// pause and resume with remembered speeds, and reset to the first frame. A null component
// makes every operation do nothing or return 0, false or null.
#include <map>
#include <optional>
#include <string>

#include "engine/Animation/WrapMode.h"

namespace engine {
class Animation;
}

class OrrinAnimUtility {
 public:
  // Speeds remembered by SafePause, by state name, shared by every component: pausing two
  // components whose states share a name keeps the later one's speed for both.
  static std::map<std::string, float>& Status();

  // Plays the named state, else the default clip; the played clip's length (0, nothing
  // played, when neither exists).
  static float SafePlay(engine::Animation* animation, const std::string& name);
  static void SafeStop(engine::Animation* animation);
  static void SafePause(engine::Animation* animation);
  static void SafeResume(engine::Animation* animation);
  // As SafeResume; length minus time of the last restored state (0 when none).
  static float SafeResumeWithRemain(engine::Animation* animation);
  static std::optional<std::string> SafeFirst(engine::Animation* animation);
  static void SetSpeed(engine::Animation* animation, const std::string& name, float speed);
  static void SetWrapMode(engine::Animation* animation, const std::string& name, engine::WrapMode mode);
  static bool HasClip(engine::Animation* animation, const std::string& name);
  // Shows the first frame of the default (or named) clip: rewind, play, sample, stop.
  static void Reset(engine::Animation* animation);
  static void Reset(engine::Animation* animation, const std::string& name);
  // Rewinds, samples the first frame, then plays the clip from the start.
  static void ResetPlay(engine::Animation* animation, const std::string& name);
};

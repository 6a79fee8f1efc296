#pragma once
// What an animator reports about the state a layer plays: names and hashes, and the
// normalized time, which is not wrapped (a looping state counts its passes in the integer
// part, a non-looping one grows past 1, and a state played backwards goes below 0).
#include <string>

namespace engine {

struct AnimatorStateInfo {
  std::string name;      // short name, "" when the layer plays nothing
  std::string fullPath;  // "Layer.State"
  int shortNameHash = 0;
  int fullPathHash = 0;
  int tagHash = 0;
  float normalizedTime = 0.0f;
  float length = 0.0f;           // seconds of one pass at the state's current speed
  float speed = 1.0f;            // the state's speed
  float speedMultiplier = 1.0f;  // the value of its speed parameter, 1 without one
  bool loop = false;

  bool IsName(const std::string& n) const { return !name.empty() && (n == name || n == fullPath); }
  bool IsTag(const std::string& t) const;
};

}  // namespace engine

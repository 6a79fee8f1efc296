#pragma once
// Where input comes from: a window back end or a scripted source (ScriptedInputSource).
// The input area polls the source once per frame (frame step 4) and derives phases, deltas and
// edges (down/up this frame) from consecutive reports, so every source only reports raw state.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <set>
#include <vector>

#include "engine/Input/KeyCode.h"

namespace engine {

// A finger as a source sees it at a poll. A finger is reported with down=false exactly once,
// at the poll where it lifted (its last position); a finger missing from a report has lifted too.
struct RawContact {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  bool down = true;
  bool canceled = false;
};

struct RawInputState {
  std::vector<RawContact> contacts;
  // False when the source has no mouse of its own: the first touch then stands in for it.
  bool hasMouse = false;
  glm::vec2 mousePosition{0.0f};
  bool mouseButtons[3] = {false, false, false};
  // Degrees of aim per pixel of a mouse drag, for a source whose fingers are a mouse (the
  // window): a mouse is held still by the hand, so aim follows it directly. 0: touch aiming.
  float mouseSensitivity = 0.0f;
  std::set<KeyCode> keysHeld;
  glm::vec3 acceleration{0.0f};
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Reports the state at `time` (unscaled seconds since start-up, strictly increasing).
  virtual void Poll(double time, RawInputState& state) = 0;
};

}  // namespace engine

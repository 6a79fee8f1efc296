#pragma once
// An input source driven by a queue of timed events: touches, drags, taps (at a point or on a
// UI object named by path), mouse buttons and key presses. Tests and scripted drivers feed it;
// the input area polls it once per frame. Times are the source's clock (the unscaled time of
// the polls); every helper takes a delay from Now(), the time of the last poll.
//
// Ordering rule: each channel (a finger, the mouse, a key) changes at most once per poll, so a
// down and an up due in the same frame land in consecutive frames, and events of one channel
// keep their order. Consecutive moves of one finger due in one poll merge into the last one.
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input/InputSource.h"

namespace engine {

class ScriptedInputSource : public InputSource {
 public:
  // Maps a UI object path to the screen point at its centre; installed by the UI area.
  using PathResolver = std::function<std::optional<glm::vec2>(std::string_view path)>;
  static void SetPathResolver(PathResolver resolver);
  static const PathResolver& GetPathResolver();

  void Poll(double time, RawInputState& state) override;

  double Now() const { return now_; }
  // True when nothing is queued, no drag is under way and no finger is down.
  bool Idle() const;
  void Clear();

  void TouchDown(int finger, glm::vec2 position, double delay = 0.0);
  void TouchMove(int finger, glm::vec2 position, double delay = 0.0);
  // Lifts at the last position.
  void TouchUp(int finger, double delay = 0.0);
  void TouchCancel(int finger, double delay = 0.0);
  // Down at `from`, then moves linearly each poll to reach `to` after `duration` seconds from the
  // down; with `release` the finger lifts at the poll after it arrived.
  void Drag(int finger, glm::vec2 from, glm::vec2 to, double duration, double delay = 0.0, bool release = true);
  // Down, then up at the next poll.
  void Tap(glm::vec2 position, double delay = 0.0, int finger = 0);
  // A tap at the centre of the UI object at `path`, resolved when the down happens; an unknown
  // path drops the tap with a warning.
  void TapOn(std::string path, double delay = 0.0, int finger = 0);

  void MouseMove(glm::vec2 position, double delay = 0.0);
  void MouseDown(int button, glm::vec2 position, double delay = 0.0);
  void MouseUp(int button, double delay = 0.0);

  void KeyDown(KeyCode key, double delay = 0.0);
  void KeyUp(KeyCode key, double delay = 0.0);
  // Down, then up after `hold` seconds (at the earliest the next poll).
  void KeyPress(KeyCode key, double hold = 0.0, double delay = 0.0);

  void SetAcceleration(glm::vec3 acceleration) { acceleration_ = acceleration; }

 private:
  enum class Kind { Down, Move, Up, Cancel, Drag, Tap, TapOn, MouseMove, MouseDown, MouseUp, KeyDown, KeyUp };
  struct Event {
    double time = 0.0;
    std::uint64_t seq = 0;
    Kind kind = Kind::Down;
    int channel = 0;  // finger id, key code, or a mouse channel
    int button = 0;
    glm::vec2 a{0.0f}, b{0.0f};
    double duration = 0.0;
    bool release = true;
    std::string path;
  };
  struct Finger {
    glm::vec2 position{0.0f};
    bool down = false;
    bool canceled = false;
    // An ongoing drag.
    bool gliding = false;
    glm::vec2 from{0.0f}, to{0.0f};
    double start = 0.0, duration = 0.0;
    bool release = true;
  };
  static constexpr int MOUSE_CHANNEL = -1000;
  static int KeyChannel(KeyCode k) { return -2000 - static_cast<int>(k); }

  void Push(Event e, double delay);
  void PushKey(Kind kind, KeyCode key, double delay);
  // Applies one event; false when it could not run this poll and must wait.
  void Apply(const Event& e, double time);

  double now_ = 0.0;
  std::uint64_t nextSeq_ = 0;
  std::vector<Event> queue_;
  std::map<int, Finger> fingers_;
  bool hasMouse_ = false;
  glm::vec2 mousePosition_{0.0f};
  bool mouseButtons_[3] = {false, false, false};
  std::set<KeyCode> keys_;
  glm::vec3 acceleration_{0.0f};
};

}  // namespace engine

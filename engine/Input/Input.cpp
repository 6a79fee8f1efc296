/*
 * Turns the source's raw reports into per-frame input that game code can query. One state object
 * holds this frame's values and the previous frame's, and Update alone moves it forward: it polls,
 * matches contacts to the fingers it remembers, then derives the mouse, and finally shifts the key
 * sets. The queries only compare current with previous, so they give the same answers until the
 * next Update. Named buttons are looked up in a small table and answered through the mouse and key
 * queries.
 */
#include "engine/Input/Input.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <map>
#include <string>

#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Platform/AreaEntries.h"

namespace engine {

Gyroscope Input::gyro;
bool Input::simulateMouseWithTouches = true;

namespace {

// What is remembered about a finger between frames, so that the next report can be turned into a
// delta and a phase.
struct Tracked {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  // Time of the press or of the last movement; a touch's deltaTime is measured from here.
  double lastChange = 0.0;
  int tapCount = 1;
  // Taken from nextOrder at the press. Finger ids can be reused or arrive in any order, so touches
  // are sorted by this instead.
  std::uint64_t order = 0;
};

struct State {
  std::shared_ptr<InputSource> source;
  // The last report, kept because the mouse presence and sensitivity queries read it directly.
  RawInputState raw;
  std::map<int, Tracked> tracked;  // fingers that are down
  std::uint64_t nextOrder = 0;
  std::vector<Touch> touches;
  // The last finished tap, for tap counting.
  bool haveLastTap = false;
  // When the finger lifted, not when it went down, so the multi-tap window covers the gap between
  // two taps.
  double lastTapTime = 0.0;
  glm::vec2 lastTapPosition{0.0f};
  int lastTapCount = 0;

  glm::vec2 mousePosition{0.0f};
  bool mouse[3] = {false, false, false};
  // The buttons one Update earlier; down and up edges are the difference from mouse.
  bool mousePrev[3] = {false, false, false};
  std::set<KeyCode> keys, keysPrev;
  glm::vec3 acceleration{0.0f};
};

// A function-local static is built on first use, so calls made during static initialisation
// elsewhere still find a constructed state.
State& S() {
  static State s;
  return s;
}

bool Has(const std::set<KeyCode>& keys, KeyCode k) { return keys.count(k) != 0; }

// One named button. A mouseButton of -1 means that only the key triggers it.
struct ButtonBinding {
  std::string_view name;
  int mouseButton;
  KeyCode key;
};
constexpr ButtonBinding BUTTONS[] = {
    {"Fire1", 0, KeyCode::LeftControl},
    {"Fire2", 1, KeyCode::LeftAlt},
    {"Fire3", 2, KeyCode::LeftShift},
    {"Jump", -1, KeyCode::Space},
};

// Matches the exact, case-sensitive name. The result points into the static table, or is null for
// an unknown name, which callers must check.
const ButtonBinding* FindButton(std::string_view name) {
  for (const auto& b : BUTTONS) {
    if (b.name == name) return &b;
  }
  return nullptr;
}

void ReportUnknownButton(std::string_view name);

}  // namespace

// A null source is accepted. Fingers already tracked are kept and matched by id against the new
// source's first report.
void Input::SetSource(std::shared_ptr<InputSource> source) { S().source = std::move(source); }
const std::shared_ptr<InputSource>& Input::GetSource() { return S().source; }

void Input::Reset() {
  S() = State{};
  gyro = Gyroscope{};
  simulateMouseWithTouches = true;
}

void Input::ResetState() {
  // The source has to be moved out first, because Reset replaces the whole state and would release
  // it.
  std::shared_ptr<InputSource> source = std::move(S().source);
  Reset();
  S().source = std::move(source);
}

// Call once per frame: a second call would overwrite the previous-frame values and the down and up
// edges would be lost.
void Input::Update(double time) {
  State& s = S();
  RawInputState raw;
  raw.keysHeld.clear();
  // With no source the report stays empty, so tracked fingers end and held keys read as released.
  if (s.source) s.source->Poll(time, raw);

  // Fingers that ended last frame are gone now; the rest are matched against the report.
  std::vector<Touch> touches;
  // Points into raw.contacts, so raw must not be moved or changed while this map is in use.
  std::map<int, const RawContact*> reported;
  for (const auto& c : raw.contacts) reported[c.fingerId] = &c;

  std::vector<std::pair<std::uint64_t, Touch>> ordered;
  for (auto it = s.tracked.begin(); it != s.tracked.end();) {
    Tracked& t = it->second;
    Touch touch;
    touch.fingerId = t.fingerId;
    touch.tapCount = t.tapCount;
    auto rep = reported.find(t.fingerId);
    // Null when the finger is missing from the report; it then ends at its last known position
    // with a zero delta.
    const RawContact* c = rep == reported.end() ? nullptr : rep->second;
    glm::vec2 pos = c ? c->position : t.position;
    touch.position = pos;
    touch.deltaPosition = pos - t.position;
    // Computed before lastChange is updated. A finger pressed at 1.00 and first moved at 1.05 gets
    // 0.05 here, and its next delta counts from 1.05.
    touch.deltaTime = static_cast<float>(time - t.lastChange);
    bool lifted = !c || !c->down || c->canceled;
    if (lifted) {
      touch.phase = (c && c->canceled) ? TouchPhase::Canceled : TouchPhase::Ended;
      // Only a normal lift can be continued by another tap; a canceled touch leaves the earlier
      // tap record as it was.
      if (touch.phase == TouchPhase::Ended) {
        s.haveLastTap = true;
        s.lastTapTime = time;
        s.lastTapPosition = pos;
        s.lastTapCount = t.tapCount;
      }
      ordered.emplace_back(t.order, touch);
      // The finger is forgotten now, but its final touch is already in the list, so the game sees
      // the end phase for exactly one frame.
      it = s.tracked.erase(it);
      continue;
    }
    if (touch.deltaPosition != glm::vec2(0.0f)) {
      touch.phase = TouchPhase::Moved;
      t.lastChange = time;
    } else {
      touch.phase = TouchPhase::Stationary;
    }
    t.position = pos;
    ordered.emplace_back(t.order, touch);
    ++it;
  }
  for (const auto& c : raw.contacts) {
    if (!c.down || c.canceled || s.tracked.count(c.fingerId)) continue;
    bool existed = std::any_of(ordered.begin(), ordered.end(),
                               [&](const auto& p) { return p.second.fingerId == c.fingerId; });
    if (existed) continue;  // lifted and pressed again in one report: the press waits a frame
    Tracked t;
    t.fingerId = c.fingerId;
    t.position = c.position;
    t.lastChange = time;
    t.order = s.nextOrder++;
    t.tapCount = 1;
    // A finger lifted at 2.00 with count 1 and pressed again at 2.25 within 50 px gets count 2;
    // pressed at 2.40 it starts again at 1.
    if (s.haveLastTap && time - s.lastTapTime <= MULTI_TAP_TIME &&
        glm::distance(s.lastTapPosition, c.position) <= MULTI_TAP_DISTANCE) {
      t.tapCount = s.lastTapCount + 1;
    }
    Touch touch;
    touch.fingerId = c.fingerId;
    touch.position = c.position;
    touch.tapCount = t.tapCount;
    touch.phase = TouchPhase::Began;
    ordered.emplace_back(t.order, touch);
    s.tracked[c.fingerId] = t;
  }
  // The first loop ran in finger id order. Sorting by press order puts the oldest touch in front,
  // and the mouse simulation below relies on that.
  std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [order, touch] : ordered) touches.push_back(touch);
  s.touches = std::move(touches);

  // Must come before the new buttons are written, or no edge would ever show.
  for (int b = 0; b < 3; ++b) s.mousePrev[b] = s.mouse[b];
  if (raw.hasMouse) {
    s.mousePosition = raw.mousePosition;
    for (int b = 0; b < 3; ++b) s.mouse[b] = raw.mouseButtons[b];
  } else if (simulateMouseWithTouches) {
    // The first finger plays the left button; the mouse stays where it was last seen.
    if (!s.touches.empty()) {
      const Touch& first = s.touches.front();
      s.mousePosition = first.position;
      // In the frame the finger ends the button already reads released, so the up edge falls in
      // the same frame as the Ended phase.
      s.mouse[0] = first.phase != TouchPhase::Ended && first.phase != TouchPhase::Canceled;
    } else {
      s.mouse[0] = false;
    }
    s.mouse[1] = s.mouse[2] = false;
  }
  s.keysPrev = std::move(s.keys);
  // Copied rather than moved, since raw is stored as a whole two lines further down.
  s.keys = raw.keysHeld;
  s.acceleration = raw.acceleration;
  s.raw = std::move(raw);
}

int Input::GetTouchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int index) {
  const auto& t = S().touches;
  if (index < 0 || index >= static_cast<int>(t.size())) return Touch{};
  return t[static_cast<std::size_t>(index)];
}
const std::vector<Touch>& Input::GetTouches() { return S().touches; }

glm::vec3 Input::GetMousePosition() { return glm::vec3(S().mousePosition, 0.0f); }
// A button outside 0 to 2 reads false instead of indexing past the array; the two edge queries do
// the same.
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && S().mouse[b]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && S().mouse[b] && !S().mousePrev[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && !S().mouse[b] && S().mousePrev[b]; }
bool Input::GetMousePresent() { return S().raw.hasMouse; }
float Input::GetMouseSensitivity() { return S().raw.hasMouse ? S().raw.mouseSensitivity : 0.0f; }

bool Input::GetKey(KeyCode k) { return Has(S().keys, k); }
bool Input::GetKeyDown(KeyCode k) { return Has(S().keys, k) && !Has(S().keysPrev, k); }
bool Input::GetKeyUp(KeyCode k) { return !Has(S().keys, k) && Has(S().keysPrev, k); }
bool Input::GetAnyKey() {
  return !S().keys.empty() || S().mouse[0] || S().mouse[1] || S().mouse[2];
}
// Reports a fresh press even while other keys or buttons are still held, unlike a comparison of
// GetAnyKey between frames.
bool Input::GetAnyKeyDown() {
  for (KeyCode k : S().keys) {
    if (!Has(S().keysPrev, k)) return true;
  }
  for (int b = 0; b < 3; ++b) {
    if (GetMouseButtonDown(b)) return true;
  }
  return false;
}

// Either input is enough. When a touch simulates the mouse, a finger on the screen therefore also
// holds "Fire1".
bool Input::GetButton(std::string_view name) {
  const ButtonBinding* b = FindButton(name);
  if (!b) {
    ReportUnknownButton(name);
    return false;
  }
  return (b->mouseButton >= 0 && GetMouseButton(b->mouseButton)) || GetKey(b->key);
}
// Each input has its own edge: pressing left control while mouse button 0 is already held still
// counts as a press of "Fire1".
bool Input::GetButtonDown(std::string_view name) {
  const ButtonBinding* b = FindButton(name);
  if (!b) {
    ReportUnknownButton(name);
    return false;
  }
  return (b->mouseButton >= 0 && GetMouseButtonDown(b->mouseButton)) || GetKeyDown(b->key);
}
bool Input::GetButtonUp(std::string_view name) {
  const ButtonBinding* b = FindButton(name);
  if (!b) {
    ReportUnknownButton(name);
    return false;
  }
  return (b->mouseButton >= 0 && GetMouseButtonUp(b->mouseButton)) || GetKeyUp(b->key);
}

glm::vec3 Input::GetAcceleration() { return S().acceleration; }

namespace {
void ReportUnknownButton(std::string_view name) {
  Log::Error("Input Button " + std::string(name) + " is not setup.");
}
}  // namespace

}  // namespace engine

// ---- frame hook ------------------------------------------------------------------------------

namespace engine {

// Unscaled time keeps the multi-tap window and touch times independent of the game's time scale.
void areas::InputPoll() { Input::Update(Time::GetUnscaledTimeAsDouble()); }
// Each run starts with no input state; a source installed before the start stays, and is
// dropped at the run's end.
void areas::InputStart() { Input::ResetState(); }
void areas::InputStop() { Input::Reset(); }

}  // namespace engine

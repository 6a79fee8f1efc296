/*
 * Plays queued, timed events back as raw input reports. The public helpers only build an event and
 * hand it to Push, which keeps the queue sorted; nothing changes until Poll. Each Poll forgets
 * fingers already reported as lifted, advances running drags, picks the due events each channel
 * may take, applies them and writes the resulting state into the report. Applying a tap or
 * finishing a drag queues the matching lift for a later poll.
 */
#include "engine/Input/ScriptedInputSource.h"

#include <algorithm>
#include <glm/common.hpp>

#include "engine/Core/Log.h"

namespace engine {

namespace {
// Shared by all instances and built on first use, so it can be set before any source exists.
ScriptedInputSource::PathResolver& Resolver() {
  static ScriptedInputSource::PathResolver r;
  return r;
}
}  // namespace

void ScriptedInputSource::SetPathResolver(PathResolver resolver) { Resolver() = std::move(resolver); }
const ScriptedInputSource::PathResolver& ScriptedInputSource::GetPathResolver() { return Resolver(); }

// Held keys and mouse buttons do not count, so a script that leaves a key down still becomes idle.
bool ScriptedInputSource::Idle() const {
  if (!queue_.empty()) return false;
  for (const auto& [id, f] : fingers_) {
    if (f.down || f.gliding) return false;
  }
  return true;
}

// Drags stop where they are and their automatic lift no longer comes. Fingers that are down stay
// down until a new lift is queued.
void ScriptedInputSource::Clear() {
  queue_.clear();
  for (auto& [id, f] : fingers_) {
    f.gliding = false;
  }
}

// A negative delay counts as zero. With the last poll at 2.0, a delay of 0.5 makes the event due
// at the first poll at or after 2.5.
void ScriptedInputSource::Push(Event e, double delay) {
  e.time = now_ + std::max(0.0, delay);
  e.seq = nextSeq_++;
  // The sequence number breaks ties in time, so events due together keep the order in which they
  // were pushed.
  auto pos = std::upper_bound(queue_.begin(), queue_.end(), e, [](const Event& x, const Event& y) {
    return x.time < y.time || (x.time == y.time && x.seq < y.seq);
  });
  queue_.insert(pos, std::move(e));
}

void ScriptedInputSource::TouchDown(int finger, glm::vec2 p, double delay) {
  Event e;
  e.kind = Kind::Down;
  e.channel = finger;
  e.a = p;
  Push(std::move(e), delay);
}
void ScriptedInputSource::TouchMove(int finger, glm::vec2 p, double delay) {
  Event e;
  e.kind = Kind::Move;
  e.channel = finger;
  e.a = p;
  Push(std::move(e), delay);
}
void ScriptedInputSource::TouchUp(int finger, double delay) {
  Event e;
  e.kind = Kind::Up;
  e.channel = finger;
  Push(std::move(e), delay);
}
void ScriptedInputSource::TouchCancel(int finger, double delay) {
  Event e;
  e.kind = Kind::Cancel;
  e.channel = finger;
  Push(std::move(e), delay);
}
void ScriptedInputSource::Drag(int finger, glm::vec2 from, glm::vec2 to, double duration, double delay,
                               bool release) {
  Event e;
  e.kind = Kind::Drag;
  e.channel = finger;
  e.a = from;
  e.b = to;
  // A zero duration makes the finger arrive at the first poll after the down.
  e.duration = std::max(0.0, duration);
  e.release = release;
  Push(std::move(e), delay);
}
void ScriptedInputSource::Tap(glm::vec2 p, double delay, int finger) {
  Event e;
  // Only this one event is queued; the lift is added when it is applied, so it cannot come before
  // the down.
  e.kind = Kind::Tap;
  e.channel = finger;
  e.a = p;
  Push(std::move(e), delay);
}
void ScriptedInputSource::TapOn(std::string path, double delay, int finger) {
  Event e;
  e.kind = Kind::TapOn;
  e.channel = finger;
  e.path = std::move(path);
  Push(std::move(e), delay);
}
void ScriptedInputSource::MouseMove(glm::vec2 p, double delay) {
  // Set at the call, not when the event falls due: from the next poll on the source reports a
  // mouse of its own, and touches no longer simulate one.
  hasMouse_ = true;
  Event e;
  e.kind = Kind::MouseMove;
  e.channel = MOUSE_CHANNEL;
  e.a = p;
  Push(std::move(e), delay);
}
void ScriptedInputSource::MouseDown(int button, glm::vec2 p, double delay) {
  hasMouse_ = true;
  Event e;
  e.kind = Kind::MouseDown;
  e.channel = MOUSE_CHANNEL;
  // Clamped because the value later indexes the three-element button array.
  e.button = std::clamp(button, 0, 2);
  e.a = p;
  Push(std::move(e), delay);
}
void ScriptedInputSource::MouseUp(int button, double delay) {
  hasMouse_ = true;
  Event e;
  e.kind = Kind::MouseUp;
  e.channel = MOUSE_CHANNEL;
  e.button = std::clamp(button, 0, 2);
  Push(std::move(e), delay);
}
void ScriptedInputSource::PushKey(Kind kind, KeyCode key, double delay) {
  Event e;
  e.kind = kind;
  // Each key has its own channel, so different keys can change in the same poll while one key's
  // down and up cannot.
  e.channel = KeyChannel(key);
  e.button = static_cast<int>(key);
  Push(std::move(e), delay);
}
void ScriptedInputSource::KeyDown(KeyCode key, double delay) { PushKey(Kind::KeyDown, key, delay); }
void ScriptedInputSource::KeyUp(KeyCode key, double delay) { PushKey(Kind::KeyUp, key, delay); }
void ScriptedInputSource::KeyPress(KeyCode key, double hold, double delay) {
  KeyDown(key, delay);
  // Both parts are clamped separately so the up never sorts before the down. A delay of 0.1 and a
  // hold of 0.2 put it 0.3 after the last poll.
  KeyUp(key, std::max(0.0, delay) + std::max(0.0, hold));
}

// Changes the finger, mouse or key state at once. May push into the queue, so it must not run
// while the queue is being walked.
void ScriptedInputSource::Apply(const Event& e, double time) {
  switch (e.kind) {
    case Kind::Down:
    case Kind::Drag:
    case Kind::Tap:
    case Kind::TapOn: {
      Finger& f = fingers_[e.channel];
      glm::vec2 p = e.a;
      if (e.kind == Kind::TapOn) {
        std::optional<glm::vec2> at;
        // The path is resolved only now, so the tap hits the object where it is at this moment,
        // not where it was when queued.
        if (Resolver()) at = Resolver()(e.path);
        if (!at) {
          Log::Warning("ScriptedInputSource: no UI object at \"" + e.path + "\", tap dropped");
          return;
        }
        p = *at;
      }
      // Starts from a fresh finger so that no canceled flag or old drag carries over.
      f = Finger{};
      f.position = p;
      f.down = true;
      if (e.kind == Kind::Drag) {
        f.gliding = true;
        f.from = e.a;
        f.to = e.b;
        // The poll's time, not the event's due time, so a drag that had to wait still takes its
        // full duration.
        f.start = time;
        f.duration = e.duration;
        f.release = e.release;
      } else if (e.kind == Kind::Tap || e.kind == Kind::TapOn) {
        Event up;
        up.kind = Kind::Up;
        up.channel = e.channel;
        // Due immediately, but this poll has already chosen its events, so the lift is seen at the
        // next one at the earliest.
        Push(std::move(up), time - now_);
      }
      break;
    }
    case Kind::Move: {
      Finger& f = fingers_[e.channel];
      if (f.down) f.position = e.a;
      break;
    }
    case Kind::Up:
    case Kind::Cancel: {
      auto it = fingers_.find(e.channel);
      // A lift or cancel for a finger that is not down has no effect.
      if (it == fingers_.end() || !it->second.down) break;
      // The entry stays in the map so that this poll's report can carry the lift; the next Poll
      // erases it.
      it->second.down = false;
      it->second.gliding = false;
      it->second.canceled = e.kind == Kind::Cancel;
      break;
    }
    case Kind::MouseMove:
      mousePosition_ = e.a;
      break;
    case Kind::MouseDown:
      mousePosition_ = e.a;
      mouseButtons_[e.button] = true;
      break;
    case Kind::MouseUp:
      mouseButtons_[e.button] = false;
      break;
    case Kind::KeyDown:
      keys_.insert(static_cast<KeyCode>(e.button));
      break;
    case Kind::KeyUp:
      keys_.erase(static_cast<KeyCode>(e.button));
      break;
  }
}

void ScriptedInputSource::Poll(double time, RawInputState& state) {
  // Fingers lifted at the previous poll have been reported once; forget them.
  for (auto it = fingers_.begin(); it != fingers_.end();) {
    if (!it->second.down) {
      it = fingers_.erase(it);
    } else {
      ++it;
    }
  }
  // Channels that have already changed in this poll.
  std::set<int> changed;
  // Drags under way move first; their finger's queued events wait until they arrive.
  for (auto& [id, f] : fingers_) {
    if (!f.gliding) continue;
    // A drag started at 1.0 with duration 0.5 is at 0.4 of its way when polled at 1.2; from x =
    // 100 to x = 200 that is 140.
    double t = f.duration > 0.0 ? (time - f.start) / f.duration : 1.0;
    if (t >= 1.0) {
      f.position = f.to;
      f.gliding = false;
      if (f.release) {
        Event up;
        up.kind = Kind::Up;
        up.channel = id;
        // Push counts from now_, so it has to hold this poll's time before the lift is queued.
        now_ = time;
        Push(std::move(up), 0.0);
      }
    } else {
      f.position = glm::mix(f.from, f.to, static_cast<float>(std::max(0.0, t)));
    }
    changed.insert(id);
  }
  now_ = time;
  // Channels that may take nothing more in this poll. Fingers moved by a drag start out here, even
  // if they have just arrived.
  std::set<int> blocked = changed;
  std::vector<Event> due;
  for (std::size_t i = 0; i < queue_.size();) {
    const Event& e = queue_[i];
    // The queue is sorted by time, so nothing after this event is due either.
    if (e.time > time) break;
    bool isMove = e.kind == Kind::Move || e.kind == Kind::MouseMove;
    bool lastWasMove = false;
    if (changed.count(e.channel) && !blocked.count(e.channel)) {
      // Only consecutive moves may share a poll.
      for (auto r = due.rbegin(); r != due.rend(); ++r) {
        if (r->channel == e.channel) {
          lastWasMove = r->kind == Kind::Move || r->kind == Kind::MouseMove;
          break;
        }
      }
    }
    if (blocked.count(e.channel) || (changed.count(e.channel) && !(isMove && lastWasMove))) {
      // Once one event waits, the later ones of its channel must wait too, or they would overtake
      // it. A down, move and up of one finger that are all due therefore take three polls, while
      // events of other channels still pass.
      blocked.insert(e.channel);
      ++i;
      continue;
    }
    // The channel is noted and the event copied before the erase, since e refers into the queue.
    // The index stays, because the next event moves into this slot.
    changed.insert(e.channel);
    due.push_back(e);
    queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // Runs after the selection loop, because the lifts it may push would shift the queue under the
  // index.
  for (const Event& e : due) Apply(e, time);

  state.contacts.clear();
  // Includes fingers that were lifted in this poll, which is their one report with down false.
  for (const auto& [id, f] : fingers_) {
    RawContact c;
    c.fingerId = id;
    c.position = f.position;
    c.down = f.down;
    c.canceled = f.canceled;
    state.contacts.push_back(c);
  }
  state.hasMouse = hasMouse_;
  state.mousePosition = mousePosition_;
  for (int b = 0; b < 3; ++b) state.mouseButtons[b] = mouseButtons_[b];
  state.keysHeld = keys_;
  state.acceleration = acceleration_;
}

}  // namespace engine

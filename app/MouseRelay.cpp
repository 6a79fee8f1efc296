/*
 * Compares each poll of finger 0 with the remembered pixel and button state and pushes an event
 * for what differs, motion before button.
 */
#include "app/MouseRelay.h"

#include <cmath>

#include "engine/Input/ScriptedInputSource.h"
#include "engine/App/WindowHost.h"

namespace boltmere {

using Mouse = engine::WindowHost::MouseEvent;

MouseRelay::MouseRelay(std::shared_ptr<engine::ScriptedInputSource> source, engine::WindowHost& window)
    : source_(std::move(source)), window_(window) {}

void MouseRelay::Forward(double time) {
  engine::RawInputState state;
  source_->Poll(time, state);
  const engine::RawContact* finger = nullptr;
  for (const engine::RawContact& c : state.contacts)
    if (c.fingerId == 0) finger = &c;
  const bool down = finger && finger->down && !finger->canceled;
  if (finger) {
    // A mouse moves in whole pixels.
    const glm::vec2 p(std::round(finger->position.x), std::round(finger->position.y));
    // Compared after rounding: 10.2 followed by 10.4 gives 10 twice, so no second motion goes out.
    if (p != at_) window_.PushMouseEvent(Mouse::Motion, p.x, p.y);
    at_ = p;
  }
  // Without a finger `down` is false, so a held button comes up at the last known pixel.
  if (down != down_) window_.PushMouseEvent(down ? Mouse::LeftDown : Mouse::LeftUp, at_.x, at_.y);
  down_ = down;
}

}  // namespace boltmere

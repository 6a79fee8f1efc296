#pragma once
// Plays the autoplayer's touches as a person's mouse in the window (`--mouse`): each frame it
// polls the autoplayer's scripted source itself and turns its first finger into mouse events
// pushed into the window's event queue (the pointer moves to the point, the left button goes
// down, moves while held, comes up), so the game reads them through the window's own input as
// it reads a hand on the mouse. Other fingers and keys are dropped. One per run, made by the
// application driver after the window took the input.
#include <memory>

#include <glm/vec2.hpp>

namespace engine {
class ScriptedInputSource;
class WindowHost;
}  // namespace engine

namespace boltmere {

class MouseRelay {
 public:
  MouseRelay(std::shared_ptr<engine::ScriptedInputSource> source, engine::WindowHost& window);
  // After the autoplayer queued this frame's touches: polls them at `time` (unscaled seconds,
  // increasing) and pushes what changed.
  void Forward(double time);

 private:
  std::shared_ptr<engine::ScriptedInputSource> source_;
  engine::WindowHost& window_;
  bool down_ = false;
  glm::vec2 at_{-1.0f};
};

}  // namespace boltmere

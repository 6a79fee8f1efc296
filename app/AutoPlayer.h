#pragma once
// Plays the game through the scripted input source as a player would: it reads the screen
// state between frames and sends touches. For now it knows the title screen: once the enter
// button is shown and pressable it taps it, once. One per run, made by the application driver.
#include <iosfwd>
#include <memory>

namespace engine {
class ScriptedInputSource;
}

namespace boltmere {

class AutoPlayer {
 public:
  // Installs a scripted input source as the application's input.
  explicit AutoPlayer(std::ostream& out);
  ~AutoPlayer();
  // Looks at the screen after a frame and queues the next touches.
  void AfterFrame();
  bool PressedEnter() const { return pressedEnter_; }

 private:
  std::ostream& out_;
  std::shared_ptr<engine::ScriptedInputSource> source_;
  bool pressedEnter_ = false;
};

}  // namespace boltmere

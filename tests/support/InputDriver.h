#pragma once
// Drives a test world's input the way a player would, through the scripted input source:
// touches down, moves, lifts, drags, taps at points or on UI objects by path, key presses.
// Queuing calls return at once; the Run* helpers step the world until the queued input has
// played out.
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "engine/Input/KeyCode.h"
#include "engine/Input/ScriptedInputSource.h"
#include "support/TestWorld.h"

namespace testsupport {

class InputDriver {
 public:
  // Installs a fresh scripted source as the input source of the running application.
  explicit InputDriver(TestWorld& world);
  ~InputDriver();

  engine::ScriptedInputSource& Source() { return *source_; }

  void Down(glm::vec2 position, int finger = 0, double delay = 0.0) { source_->TouchDown(finger, position, delay); }
  void Move(glm::vec2 position, int finger = 0, double delay = 0.0) { source_->TouchMove(finger, position, delay); }
  void Up(int finger = 0, double delay = 0.0) { source_->TouchUp(finger, delay); }
  void Drag(glm::vec2 from, glm::vec2 to, double seconds, int finger = 0, bool release = true) {
    source_->Drag(finger, from, to, seconds, 0.0, release);
  }
  void Tap(glm::vec2 position, int finger = 0) { source_->Tap(position, 0.0, finger); }
  void TapOn(const std::string& path, int finger = 0) { source_->TapOn(path, 0.0, finger); }
  void Key(engine::KeyCode key, double hold = 0.0) { source_->KeyPress(key, hold); }

  // Steps frames until everything queued has happened and every finger is up (one more frame
  // after that, so the last Ended touch has been seen); false after `maxFrames`.
  bool RunUntilIdle(int maxFrames = 600);
  // Queue a tap on the object at `path` and play it out.
  bool TapOnAndRun(const std::string& path, int finger = 0) {
    TapOn(path, finger);
    return RunUntilIdle();
  }

 private:
  TestWorld& world_;
  std::shared_ptr<engine::ScriptedInputSource> source_;
};

}  // namespace testsupport

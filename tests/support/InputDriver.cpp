/*
 * Installs a scripted input source and steps the world until its queue has played out.
 */
#include "support/InputDriver.h"

#include "engine/Input/Input.h"

namespace testsupport {

InputDriver::InputDriver(TestWorld& world)
    : world_(world), source_(std::make_shared<engine::ScriptedInputSource>()) {
  engine::Input::SetSource(source_);
}

InputDriver::~InputDriver() {
  // A source installed since then by someone else is left in place.
  if (engine::Input::GetSource() == source_) engine::Input::SetSource(nullptr);
}

bool InputDriver::RunUntilIdle(int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    world_.Step();
    if (source_->Idle() && engine::Input::GetTouchCount() == 0) return true;
  }
  return false;
}

}  // namespace testsupport

/*
 * Answers questions about the current frame's input by reading the engine's Input afresh on every
 * call, with no state of its own. The single-touch accessors use entry 0 of the touch list and
 * fall back to a neutral value when the list is empty, so callers need not check first. The 01
 * variants pass the pixel position through PerScreen.
 */
#include "game/shooting/InputHelper.h"

#include <cmath>

#include "engine/Core/Time.h"
#include "engine/Input/Input.h"
#include "engine/Input/KeyCode.h"
#include "engine/Input/Screen.h"

namespace KT::Util {

namespace {
bool AnyInPhase(engine::TouchPhase phase) {
  for (const auto& t : engine::Input::GetTouches())
    if (t.phase == phase) return true;
  return false;
}
// Scales pixels to a share of the screen: x 960 on a width of 1920 gives 0.5. A zero-sized screen
// gives 0 instead of a division by zero, and z passes through.
glm::vec3 PerScreen(glm::vec3 p) {
  const float w = static_cast<float>(engine::Screen::GetWidth());
  const float h = static_cast<float>(engine::Screen::GetHeight());
  return {w != 0.0f ? p.x / w : 0.0f, h != 0.0f ? p.y / h : 0.0f, p.z};
}
}  // namespace

bool InputHelper::IsPress() { return engine::Input::GetTouchCount() > 0; }

glm::vec3 InputHelper::TouchPos() {
  if (engine::Input::GetTouchCount() == 0) return glm::vec3(0.0f);
  const glm::vec2 p = engine::Input::GetTouch(0).position;
  return {p.x, p.y, 0.0f};
}

bool InputHelper::IsPressed() { return AnyInPhase(engine::TouchPhase::Began); }
int InputHelper::touchCount() { return engine::Input::GetTouchCount(); }
bool InputHelper::IsUped() { return AnyInPhase(engine::TouchPhase::Ended); }
// The back button is read from the space key, and only in the frame it goes down.
bool InputHelper::IsPressedBackButton() { return engine::Input::GetKeyDown(engine::KeyCode::Space); }
glm::vec3 InputHelper::MousePos() { return engine::Input::GetMousePosition(); }
glm::vec3 InputHelper::TouchPos01() { return PerScreen(TouchPos()); }
glm::vec3 InputHelper::MousePos01() { return PerScreen(MousePos()); }

std::vector<glm::vec3> InputHelper::TouchPosArray() {
  std::vector<glm::vec3> out;
  for (const auto& t : engine::Input::GetTouches()) out.emplace_back(t.position.x, t.position.y, 0.0f);
  return out;
}

glm::vec3 InputHelper::tilt() { return engine::Input::GetAcceleration(); }

glm::vec2 InputHelper::TouchDelta() {
  if (engine::Input::GetTouchCount() == 0) return glm::vec2(0.0f);
  return engine::Input::GetTouch(0).deltaPosition;
}

float InputHelper::TouchDeltaTime() {
  if (engine::Input::GetTouchCount() == 0) return engine::Time::GetDeltaTime();
  return engine::Input::GetTouch(0).deltaTime;
}

float InputHelper::TouchDeltaRev() {
  if (engine::Input::GetTouchCount() == 0) return 1.0f;
  // A 0.02 s frame over a 0.01 s touch interval gives 2. A touch interval of 0 gives infinity or
  // NaN, which the next line turns into 1.
  const float rev = engine::Time::GetDeltaTime() / engine::Input::GetTouch(0).deltaTime;
  return std::isfinite(rev) ? rev : 1.0f;
}

float InputHelper::MouseAimSensitivity() {
  return engine::Input::GetMousePresent() ? engine::Input::GetMouseSensitivity() : 0.0f;
}

}  // namespace KT::Util

/*
 * Turns a model by changing one signed speed, tempSpeed, and applying it in Turn. FixedUpdate
 * picks Drag, Hold or Settle from the first touch, and Rigid picks among the same three from the
 * mouse. touchDiversion carries the direction of the last drag over to Settle.
 */
#include "game/menus/TouchHelp.h"

#include "engine/Core/Math.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Input/Input.h"
#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(TouchHelp, "TouchHelp")

void TouchHelp::Drag(float deltaX) {
  if (deltaX > 0.0f) {
    touchDiversion = -1;
    tempSpeed = tempSpeed < maxSpeed ? tempSpeed + 10.0f : maxSpeed;
  } else if (deltaX < 0.0f) {
    touchDiversion = 1;
    tempSpeed = tempSpeed > -maxSpeed ? tempSpeed - 10.0f : -maxSpeed;
  }
}

void TouchHelp::Hold() { tempSpeed += tempSpeed < 0.0f ? 1.0f : -1.0f; }

// Before the first drag touchDiversion is 0 and the speed stays as it is. Afterwards it hovers
// beside its goal: with 8 after a rightward drag it runs 8, 7, 8.
void TouchHelp::Settle() {
  if (touchDiversion < 0)
    tempSpeed += tempSpeed < autoroatationSpeed ? 1.0f : -1.0f;
  else if (touchDiversion > 0)
    tempSpeed += tempSpeed < -autoroatationSpeed ? 1.0f : -1.0f;
}

void TouchHelp::Turn() {
  GetTransform()->Rotate(engine::math::UP, -tempSpeed * engine::Time::GetFixedDeltaTime(), engine::Space::World);
}

void TouchHelp::FixedUpdate() {
  if (!canRotate) return;
  if (engine::Input::GetTouchCount() > 0) {
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Moved) {
      Drag(touch.deltaPosition.x);
    } else if (touch.phase == engine::TouchPhase::Stationary) {
      Hold();
    } else {
      // The other phases skip Turn, so the model stands still for this step but keeps its speed.
      return;
    }
  } else {
    Settle();
  }
  Turn();
}

void TouchHelp::Rigid() {
  if (!canRotate) return;
  const glm::vec3 position = engine::Input::GetMousePosition();
  if (engine::Input::GetMouseButton(0)) {
    const float dx = position.x - lastPosition.x;
    if (dx != 0.0f)
      Drag(dx);
    else
      Hold();
  } else {
    Settle();
  }
  // Stored with the button up as well, so a new press measures only the last step's movement.
  lastPosition = position;
  Turn();
}

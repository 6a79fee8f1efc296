/*
 * Switches the referenced object on at pointer down and off at pointer up; an unset reference is
 * ignored.
 */
#include "game/core/UI/ButtonTouchHandler.h"

#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(ButtonTouchHandler, "ButtonTouchHandler")

void ButtonTouchHandler::OnPointerDown(engine::PointerEventData&) {
  if (go) go->SetActive(true);
}

void ButtonTouchHandler::OnPointerUp(engine::PointerEventData&) {
  if (go) go->SetActive(false);
}

/*
 * Connects the close button, if one is assigned, to the box's own handler.
 */
#include "game/menus/ErrorView.h"

#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(ErrorView, "ErrorView")

void ErrorView::Start() {
  if (engine::Button* button = btn_close.Get()) button->onClick.AddListener(engine::Action<>(this, &ErrorView::shutdown));
}

/*
 * Passes an enter press on to the linked controller, if set.
 */
#include "game/core/UI/BtnEnterEvent.h"

#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(BtnEnterEvent, "BtnEnterEvent")

void BtnEnterEvent::OnBtnEnter() {
  if (gameEnterCtrl) gameEnterCtrl->OnEnter();
}

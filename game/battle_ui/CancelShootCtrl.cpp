/*
 * Start writes the cancel word chosen by Global::isCnVersion into those of the three texts that
 * are set, and the pointer handlers share ShowTips.
 */
#include "game/battle_ui/CancelShootCtrl.h"

#include "engine/Reflect/ComponentFactory.h"
#include "game/core/Startup/Global.h"

BOLTMERE_REGISTER_COMPONENT(CancelShootCtrl, "CancelShootCtrl")

void CancelShootCtrl::Start() {
  const char* cancel = Global::isCnVersion ? "取消" : "CANCEL";
  for (engine::Text* text : {cancelAndroid.Get(), cancelIOS.Get(), cancelTipsTxt.Get()})
    if (text && text->text != cancel) text->text = cancel;
}

void CancelShootCtrl::ShowTips(bool show) {
  // Entering and then pressing asks for the same state twice; the second request changes nothing.
  if (engine::GameObject* tips = cancelTips.Get(); tips && tips->GetActiveSelf() != show) tips->SetActive(show);
}

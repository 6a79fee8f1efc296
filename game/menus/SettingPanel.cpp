/*
 * Supplies the Animator side of the folding settings box: the base class decides when it may fold,
 * and PlayFold only picks the state.
 */
#include "game/menus/SettingPanel.h"

#include "engine/Input/Input.h"
#include "engine/Reflect/ComponentFactory.h"
#include "game/core/OrrinUtils.h"

BOLTMERE_REGISTER_COMPONENT(SettingPanel, "SettingPanel")

void SettingPanel::Start() {
  if (!animator) animator = GetComponent<engine::Animator>();
  WireControls();
}

void SettingPanel::Update() {
  // switchFullSetting moves status from 1 to 4 at once, so a touch held over several frames starts
  // the hide only once.
  if (engine::Input::GetTouchCount() > 0 && status == 1 && !OrrinUtils::IsTouchTaggedUI("miss")) switchFullSetting();
}

void SettingPanel::PlayFold(bool show) {
  if (engine::Animator* a = animator.Get()) a->Play(show ? "UI_Setting_Show" : "UI_Setting_Hide");
}

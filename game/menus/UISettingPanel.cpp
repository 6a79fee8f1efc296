/*
 * Wires the panel's buttons at start: sound, music and quit go to the inherited SettingWidget
 * handlers, while the setting button runs this class's own height toggle. The toggle and the
 * Unfold routine share panelState.
 */
#include "game/menus/UISettingPanel.h"

#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(UISettingPanel, "UISettingPanel")

void UISettingPanel::Start() {
  if (auto* b = btnSound.Get()) b->onClick.AddListener(engine::Action<>(static_cast<SettingWidget*>(this), &SettingWidget::SoundSwitch));
  if (auto* b = btnMusic.Get()) b->onClick.AddListener(engine::Action<>(static_cast<SettingWidget*>(this), &SettingWidget::BgmSwitch));
  if (auto* b = btnSetting.Get()) b->onClick.AddListener(engine::Action<>(this, &UISettingPanel::OnClickSetting));
  if (auto* b = btnQuit.Get()) b->onClick.AddListener(engine::Action<>(static_cast<SettingWidget*>(this), &SettingWidget::QuitGame));
}

void UISettingPanel::OnClickSetting() {
  engine::RectTransform* r = rect.Get();
  const bool open = panelState == PanelState::Open;
  // Only the height changes; the current width is kept.
  if (r) r->SetSizeDelta({r->GetSizeDelta().x, open ? 0.0f : OPEN_HEIGHT});
  panelState = open ? PanelState::Close : PanelState::Open;
}

engine::Routine UISettingPanel::Unfold() {
  for (std::size_t i = 0; i < btnList.size(); ++i) {
    if (engine::GameObject* go = btnList[i].Get()) go->SetActive(true);
    // Set on the first step, so a setting click during the reveal counts as a close.
    if (i == 0) panelState = PanelState::Open;
    co_await engine::WaitForSeconds{UNFOLD_STEP};
  }
}

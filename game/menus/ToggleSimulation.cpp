/*
 * Gives a button a selected and a not-selected look and reports the press that selects it. The
 * button's click leads to OnClick, and Invoke takes the same route, while SetIsSelect changes the
 * look without an event. A press never unselects, so the owner must clear the other tab.
 */
#include "game/menus/ToggleSimulation.h"

#include "engine/Core/Action.h"
#include "game/core/Vanto/UIBaseController.h"

namespace kelvo {

namespace {

void SetActive(engine::GameObject* go, bool active) {
  if (go && go->GetActiveSelf() != active) go->SetActive(active);
}

}  // namespace

ToggleSimulation::ToggleSimulation(engine::Button* button, engine::GameObject* noselect,
                                   engine::GameObject* select, engine::GameObject* point,
                                   const engine::Object* owner)
    : m_button(button), m_noselect(noselect), m_select(select), m_pointObj(point) {
  if (!owner) owner = Vanto::UIBaseController::Instance();
  // The two guards are nested because either side can end first; the inner one, on lifetime_,
  // protects the captured this.
  if (button) button->onClick.AddListener(engine::Action<>(owner, engine::Action<>(lifetime_, [this] { OnClick(); })));
  Show();
}

void ToggleSimulation::Show() {
  SetActive(m_noselect.Get(), !m_isSelect);
  SetActive(m_select.Get(), m_isSelect);
}

void ToggleSimulation::SetIsSelect(bool value) {
  m_isSelect = value;
  Show();
}

void ToggleSimulation::Invoke() {
  if (engine::Button* button = m_button.Get()) button->onClick.Invoke();
}

void ToggleSimulation::ShowPoint(bool show) { SetActive(m_pointObj.Get(), show); }

void ToggleSimulation::OnClick() {
  if (m_isSelect) return;
  // Selecting before the event lets the handler see the new state, and a click raised from inside
  // it stops at the check above.
  SetIsSelect(true);
  if (ClickEvent) ClickEvent(true);
}

}  // namespace kelvo

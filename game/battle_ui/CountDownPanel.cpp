/*
 * Subscribes to the stamina component's OnChange list in Awake, copies each report into the texts
 * and the background, and unsubscribes in OnDestroy. Without the component nothing is subscribed,
 * and OnDestroy has nothing to undo.
 */
#include "game/battle_ui/CountDownPanel.h"

#include <algorithm>

#include "engine/Core/Log.h"
#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(CountDownPanel, "CountDownPanel")

engine::Action<std::int32_t, std::string, bool> CountDownPanel::Handler() {
  return engine::Action<std::int32_t, std::string, bool>(this, &CountDownPanel::OnVauleChanged);
}

void CountDownPanel::Awake() {
  engine::GameObject* global = engine::GameObject::Find("Global");
  PhysicalContrl* stamina = global ? global->GetComponent<PhysicalContrl>() : nullptr;
  mPhyVauleCtrl = stamina;
  if (!stamina) {
    engine::Log::Warning("CountDownPanel: no stamina component on \"Global\"; the display stays as it is");
    return;
  }
  // Joins the list before the component is enabled, so reports sent from then on find this display
  // subscribed.
  stamina->OnChange.push_back(Handler());
  stamina->SetEnabled(true);
}

void CountDownPanel::OnDestroy() {
  PhysicalContrl* stamina = mPhyVauleCtrl.Get();
  if (!stamina) return;
  auto& list = stamina->OnChange;
  // Removal compares by equality: it relies on two actions built by Handler from the same object
  // and method being equal.
  list.erase(std::remove(list.begin(), list.end(), Handler()), list.end());
}

void CountDownPanel::OnVauleChanged(std::int32_t value, std::string countDown, bool enable) {
  const std::string shown = std::to_string(value);
  // Reports come every frame, so each write is skipped when the shown state already matches.
  if (engine::Text* t = physicalvalVaule.Get(); t && t->text != shown) t->text = shown;
  if (engine::Text* t = countDownText.Get(); t && t->text != countDown) t->text = std::move(countDown);
  if (engine::GameObject* bg = countDownBg.Get(); bg && bg->GetActiveSelf() != enable) bg->SetActive(enable);
}

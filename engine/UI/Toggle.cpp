/*
 * Flips a widget on or off and keeps its group and graphic in step. Clicks and both setters end in
 * Set, which settles the group before it shows the graphic and invokes the listeners.
 * registeredWith_ is the group this toggle last registered with, so leaving goes to that one.
 */
#include "engine/UI/Toggle.h"

#include "engine/UI/PointerEventData.h"
#include "engine/UI/ToggleGroup.h"

namespace engine {

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = registeredWith_.Get()) old->UnregisterToggle(this);
  registeredWith_ = nullptr;
  group_ = Ref<ToggleGroup>(group);
  if (group && IsActive()) {
    group->RegisterToggle(this);
    registeredWith_ = group_;
    if (isOn_) group->NotifyToggleOn(this);
  }
}

void Toggle::OnEnable() {
  if (ToggleGroup* g = group_.Get()) {
    g->RegisterToggle(this);
    registeredWith_ = group_;
  }
  ShowGraphic();
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = registeredWith_.Get()) g->UnregisterToggle(this);
  registeredWith_ = nullptr;
  Selectable::OnDisable();
}

void Toggle::Start() {
  if (ToggleGroup* g = group_.Get(); g && isOn_) g->NotifyToggleOn(this, false);
}

void Toggle::Set(bool value, bool sendCallback) {
  if (isOn_ == value) return;
  isOn_ = value;
  ToggleGroup* g = group_.Get();
  // isOn_ already holds the new value, so the last lit toggle finds none on and comes back on
  // unless allowSwitchOff is set. The notify needs isOn_ true, or another toggle going off could
  // relight itself.
  if (g && IsActive() && (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff))) {
    isOn_ = true;
    Ref<Component> self(this);
    g->NotifyToggleOn(this, sendCallback);
    if (!self) return;  // another toggle's callback destroyed this one
  }
  ShowGraphic();
  if (sendCallback) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.Get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, 0.0f, true);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  if (!IsActive() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

}  // namespace engine

/*
 * Keeps press, hover and selection as separate flags set by the pointer and selection handlers,
 * and derives a single state from them on request. A left press on an interactable widget also
 * moves the event system's selection here, which can run other handlers before the press itself is
 * recorded. Disabling the component clears the flags.
 */
#include "engine/UI/Selectable.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/PointerEventData.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable_ && CanvasGroup::InheritedInteractable(GetGameObject());
}

Selectable::SelectionState Selectable::GetCurrentSelectionState() const {
  // The order is the priority: a widget that is pressed, selected and hovered reports Pressed, and
  // one that is not interactable reports Disabled whatever its flags say.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::Select() {
  EventSystem* es = EventSystem::GetCurrent();
  if (!es || es->IsAlreadySelecting()) return;
  es->SetSelectedGameObject(GetGameObject());
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  // Turns null if the widget dies during selection, so the member write at the end can be skipped.
  Ref<Component> self(this);
  if (IsInteractable()) {
    EventSystem* es = e.GetEventSystem() ? e.GetEventSystem() : EventSystem::GetCurrent();
    if (es && !es->IsAlreadySelecting()) es->SetSelectedGameObject(GetGameObject(), e);
    if (!self) return;  // a select handler destroyed this widget
  }
  pointerDown_ = true;
}

void Selectable::OnPointerUp(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  pointerDown_ = false;
}

void Selectable::OnPointerEnter(PointerEventData&) { pointerInside_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { pointerInside_ = false; }
void Selectable::OnSelect(BaseEventData&) { hasSelection_ = true; }
void Selectable::OnDeselect(BaseEventData&) { hasSelection_ = false; }

void Selectable::OnDisable() {
  pointerInside_ = false;
  pointerDown_ = false;
  hasSelection_ = false;
}

}  // namespace engine

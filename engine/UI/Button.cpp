/*
 * Left-button clicks and direct calls to Press both end in onClick, invoked only while the button
 * is active and interactable.
 */
#include "engine/UI/Button.h"

#include "engine/UI/PointerEventData.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  Press();
}

void Button::Press() {
  if (!IsActive() || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace engine

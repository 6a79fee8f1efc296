/*
 * Each pointer event calls its handler list with the listener's own object; the event data is not
 * passed on, so handlers cannot read the pointer position from it.
 */
#include "game/core/Vanto/UIEventListener.h"

#include "engine/Core/GameObject.h"
#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(Vanto::UIEventListener, "Vanto::UIEventListener")

namespace Vanto {

UIEventListener* UIEventListener::Get(engine::GameObject* go) {
  if (!go) return nullptr;
  // Reusing the listener already there lets separate callers add handlers to the same lists.
  auto* listener = go->GetComponent<UIEventListener>();
  return listener ? listener : go->AddComponent<UIEventListener>();
}

void UIEventListener::OnPointerClick(engine::PointerEventData&) { OnClick.Invoke(GetGameObject()); }
void UIEventListener::OnPointerDown(engine::PointerEventData&) { OnPressDown.Invoke(GetGameObject()); }
void UIEventListener::OnPointerUp(engine::PointerEventData&) { OnPressUp.Invoke(GetGameObject()); }

}  // namespace Vanto

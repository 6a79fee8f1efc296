#pragma once
// Relays pointer clicks, presses and releases over its object to three lists of handlers that
// take the object. Added to an object on demand by Get; lives as long as the object.
#include "engine/Core/Component.h"
#include "engine/UI/IEventSystemHandler.h"
#include "engine/UI/UIEvent.h"

namespace engine {
class GameObject;
}

namespace Vanto {

class UIEventListener : public engine::Component,
                        public engine::IPointerClickHandler,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler {
 public:
  using UIEventProxy = engine::Action<engine::GameObject*>;

  engine::UIEvent<engine::GameObject*> OnClick;
  engine::UIEvent<engine::GameObject*> OnPressDown;
  engine::UIEvent<engine::GameObject*> OnPressUp;

  // The object's listener, added when it has none; null for a null object.
  static UIEventListener* Get(engine::GameObject* go);

  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
};

}  // namespace Vanto

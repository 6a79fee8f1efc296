#pragma once
// Press highlight: shows `go` while a pointer is pressed on its object, hides it on release.
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/IEventSystemHandler.h"

class ButtonTouchHandler : public engine::Component,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler {
 public:
  engine::Ref<engine::GameObject> go;

  template <class V>
  void Visit(V& v) {
    v("go", go);
  }

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
};

#pragma once
// An event trigger that hands each pointer, selection and drag event of its object to one
// handler field, with the object and the event data. Added on demand by Get; a field left
// empty ignores its event.
#include "engine/Core/Action.h"
#include "engine/UI/EventTrigger.h"

namespace engine {
class GameObject;
}

class EventListener : public engine::EventTrigger {
 public:
  using ClickDelegate = engine::Action<engine::GameObject*, engine::PointerEventData&>;
  using BaseEventDelegate = engine::Action<engine::GameObject*, engine::BaseEventData&>;

  ClickDelegate onClick;
  ClickDelegate onUp;
  ClickDelegate onDown;
  ClickDelegate onEnter;
  ClickDelegate onExit;
  BaseEventDelegate onSelect;
  BaseEventDelegate onUpdateSelect;
  BaseEventDelegate onDrag;
  BaseEventDelegate onDragBegin;
  BaseEventDelegate onDragEnd;

  // The object's listener, added when it has none; null for a null object.
  static EventListener* Get(engine::GameObject* go);

  void OnPointerClick(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerEnter(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;
  void OnSelect(engine::BaseEventData& e) override;
  void OnUpdateSelected(engine::BaseEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
};

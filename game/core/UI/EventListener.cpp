/*
 * Turns the trigger's virtual callbacks into calls of the matching handler fields, passing the
 * listener's own object and the event data. Get returns the listener already on an object or adds
 * one, so callers asking for the same object share its fields, and a later assignment replaces an
 * earlier handler.
 */
#include "game/core/UI/EventListener.h"

#include "engine/Core/GameObject.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/UI/PointerEventData.h"

BOLTMERE_REGISTER_COMPONENT_BASE(EventListener, "EventListener", engine::EventTrigger)

namespace {
// One template serves both delegate types; an empty handler is skipped here, so the callbacks need
// no check.
template <class Delegate, class Data>
void Relay(const Delegate& handler, engine::GameObject* go, Data& e) {
  if (handler) handler(go, e);
}
}  // namespace

EventListener* EventListener::Get(engine::GameObject* go) {
  if (!go) return nullptr;
  auto* listener = go->GetComponent<EventListener>();
  return listener ? listener : go->AddComponent<EventListener>();
}

void EventListener::OnPointerClick(engine::PointerEventData& e) { Relay(onClick, GetGameObject(), e); }
void EventListener::OnPointerUp(engine::PointerEventData& e) { Relay(onUp, GetGameObject(), e); }
void EventListener::OnPointerDown(engine::PointerEventData& e) { Relay(onDown, GetGameObject(), e); }
void EventListener::OnPointerEnter(engine::PointerEventData& e) { Relay(onEnter, GetGameObject(), e); }
void EventListener::OnPointerExit(engine::PointerEventData& e) { Relay(onExit, GetGameObject(), e); }
void EventListener::OnSelect(engine::BaseEventData& e) { Relay(onSelect, GetGameObject(), e); }
void EventListener::OnUpdateSelected(engine::BaseEventData& e) { Relay(onUpdateSelect, GetGameObject(), e); }
void EventListener::OnDrag(engine::PointerEventData& e) {
  // The drag fields take the base event type, so a handler sees no pointer data without a cast.
  engine::BaseEventData& base = e;
  Relay(onDrag, GetGameObject(), base);
}
void EventListener::OnBeginDrag(engine::PointerEventData& e) {
  engine::BaseEventData& base = e;
  Relay(onDragBegin, GetGameObject(), base);
}
void EventListener::OnEndDrag(engine::PointerEventData& e) {
  engine::BaseEventData& base = e;
  Relay(onDragEnd, GetGameObject(), base);
}

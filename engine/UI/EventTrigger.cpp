/*
 * Routes each UI event its object receives into Execute, which picks the matching entries from
 * triggers by event kind and invokes their callbacks. Pointer events arrive there as plain
 * BaseEventData, so a callback that needs pointer fields has to cast. Get is the way to register:
 * it finds or creates the entry that Execute later looks up.
 */
#include "engine/UI/EventTrigger.h"

#include "engine/UI/PointerEventData.h"

namespace engine {

// With duplicate entries for one kind, the first is returned, though Execute runs them all. The
// reference points into triggers, so use it before another entry is added, which may move the
// storage.
EventTrigger::TriggerEvent& EventTrigger::Get(EventTriggerType id) {
  for (auto& e : triggers) {
    if (e.eventID == id) return e.callback;
  }
  triggers.push_back(Entry{id, {}});
  return triggers.back().callback;
}

void EventTrigger::Execute(EventTriggerType id, BaseEventData& e) {
  // Callbacks may change the entries or destroy this trigger: call a copy of the matching ones.
  std::vector<TriggerEvent> due;
  for (const auto& t : triggers) {
    if (t.eventID == id) due.push_back(t.callback);
  }
  // Only locals are used from here on, since a callback may have destroyed this trigger.
  for (const auto& callback : due) callback.Invoke(e);
}

void EventTrigger::OnPointerEnter(PointerEventData& e) { Execute(EventTriggerType::PointerEnter, e); }
void EventTrigger::OnPointerExit(PointerEventData& e) { Execute(EventTriggerType::PointerExit, e); }
void EventTrigger::OnPointerDown(PointerEventData& e) { Execute(EventTriggerType::PointerDown, e); }
void EventTrigger::OnPointerUp(PointerEventData& e) { Execute(EventTriggerType::PointerUp, e); }
void EventTrigger::OnPointerClick(PointerEventData& e) { Execute(EventTriggerType::PointerClick, e); }
void EventTrigger::OnInitializePotentialDrag(PointerEventData& e) {
  Execute(EventTriggerType::InitializePotentialDrag, e);
}
void EventTrigger::OnBeginDrag(PointerEventData& e) { Execute(EventTriggerType::BeginDrag, e); }
void EventTrigger::OnDrag(PointerEventData& e) { Execute(EventTriggerType::Drag, e); }
void EventTrigger::OnEndDrag(PointerEventData& e) { Execute(EventTriggerType::EndDrag, e); }
void EventTrigger::OnDrop(PointerEventData& e) { Execute(EventTriggerType::Drop, e); }
void EventTrigger::OnSelect(BaseEventData& e) { Execute(EventTriggerType::Select, e); }
void EventTrigger::OnDeselect(BaseEventData& e) { Execute(EventTriggerType::Deselect, e); }
void EventTrigger::OnUpdateSelected(BaseEventData& e) { Execute(EventTriggerType::UpdateSelected, e); }

}  // namespace engine

#pragma once
// Forwards chosen UI events of its object to callbacks, one entry per event kind. It takes
// every kind of event, so a drag that starts on it does not reach a scroll view above.
#include <vector>

#include "engine/Core/Component.h"
#include "engine/UI/IEventSystemHandler.h"
#include "engine/UI/UIEvent.h"

namespace engine {

enum class EventTriggerType {
  PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, Drag, Drop, Scroll, UpdateSelected, Select,
  Deselect, Move, InitializePotentialDrag, BeginDrag, EndDrag, Submit, Cancel
};

class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public IUpdateSelectedHandler {
 public:
  using TriggerEvent = UIEvent<BaseEventData&>;
  struct Entry {
    EventTriggerType eventID = EventTriggerType::PointerClick;
    TriggerEvent callback;
  };
  std::vector<Entry> triggers;

  // The entry for `id`, added when missing.
  TriggerEvent& Get(EventTriggerType id);

  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnDrop(PointerEventData& e) override;
  void OnSelect(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;
  void OnUpdateSelected(BaseEventData& e) override;

 private:
  void Execute(EventTriggerType id, BaseEventData& e);
};

}  // namespace engine

#pragma once
// A clickable widget: a click (press and release on it, no drag in between) invokes onClick
// while it is active and interactable.
#include "engine/UI/Selectable.h"
#include "engine/UI/UIEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  using ButtonClickedEvent = UIEvent<>;
  ButtonClickedEvent onClick;

  template <class V>
  void Visit(V& v) {
    Selectable::Visit(v);
  }

  void OnPointerClick(PointerEventData& eventData) override;
  // What a click does: invoke onClick when active and interactable.
  void Press();
};

}  // namespace engine

#pragma once
// Base of the widgets a player operates: whether it is interactable (and allowed to be by the
// canvas groups above), its target graphic, and the pointer state (inside, pressed, selected).
// A press selects it in the event system.
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/IEventSystemHandler.h"

namespace engine {

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

  Ref<Graphic> targetGraphic;

  template <class V>
  void Visit(V& v) {
    v("interactable", interactable_);
    v("targetGraphic", targetGraphic);
  }

  bool GetInteractable() const { return interactable_; }
  void SetInteractable(bool v) { interactable_ = v; }
  // Interactable, and no canvas group above forbids it.
  bool IsInteractable() const;
  bool IsActive() const { return IsActiveAndEnabled(); }
  SelectionState GetCurrentSelectionState() const;
  bool IsPointerInside() const { return pointerInside_; }
  bool IsPointerDown() const { return pointerDown_; }
  bool HasSelection() const { return hasSelection_; }
  void Select();

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;
  void OnDisable() override;

 private:
  bool interactable_ = true;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  bool hasSelection_ = false;
};

}  // namespace engine

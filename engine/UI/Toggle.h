#pragma once
// An on/off widget: a click flips it; in a group, turning one on turns the others off. Its
// graphic (the check mark) is shown while on.
#include "engine/Core/Ref.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/Selectable.h"
#include "engine/UI/ToggleGroup.h"
#include "engine/UI/UIEvent.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  using ToggleEvent = UIEvent<bool>;

  Ref<Graphic> graphic;
  ToggleEvent onValueChanged;

  template <class V>
  void Visit(V& v) {
    Selectable::Visit(v);
    v("graphic", graphic);
    v("group", group_);
    v("isOn", isOn_);
  }

  bool GetIsOn() const { return isOn_; }
  void SetIsOn(bool v) { Set(v, true); }
  void SetIsOnWithoutNotify(bool v) { Set(v, false); }
  ToggleGroup* GetGroup() const { return group_.Get(); }
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& eventData) override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void Set(bool value, bool sendCallback);
  void ShowGraphic();

  bool isOn_ = true;
  Ref<ToggleGroup> group_;
  Ref<ToggleGroup> registeredWith_;
};

}  // namespace engine

#pragma once
// A value between a minimum and a maximum, set by pressing or dragging along its handle's
// container; shown by a fill rect (or a filled image) and a handle rect.
#include "engine/Core/Ref.h"
#include "engine/UI/Selectable.h"
#include "engine/UI/UIEvent.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
  using SliderEvent = UIEvent<float>;

  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  SliderEvent onValueChanged;

  template <class V>
  void Visit(V& v) {
    Selectable::Visit(v);
    v("fillRect", fillRect);
    v("handleRect", handleRect);
    v("direction", direction);
    v("minValue", minValue_);
    v("maxValue", maxValue_);
    v("wholeNumbers", wholeNumbers_);
    v("value", value_);
  }

  float GetMinValue() const { return minValue_; }
  void SetMinValue(float v);
  float GetMaxValue() const { return maxValue_; }
  void SetMaxValue(float v);
  bool GetWholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool v);
  // Clamped to the range (and rounded with whole numbers).
  float GetValue() const;
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float GetNormalizedValue() const;
  void SetNormalizedValue(float v);

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnEnable() override;

  // Places the fill and the handle for the current value.
  void UpdateVisuals();

 private:
  void Set(float v, bool sendCallback);
  float ClampValue(float v) const;
  int Axis() const;
  bool Reversed() const;
  void UpdateDrag(PointerEventData& e, Component* camera);
  RectTransform* ClickRect() const;

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;
  glm::vec2 offset_{0.0f};
};

}  // namespace engine

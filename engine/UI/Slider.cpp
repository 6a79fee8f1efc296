/*
 * Keeps a value inside a range and mirrors it in the anchors of a fill and a handle. Value setters
 * and pointer input end in Set, which clamps, stores, redraws and then notifies. A press on the
 * handle records a grab offset that later drags subtract, while a press elsewhere moves the value
 * at once.
 */
#include "engine/UI/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/UI/Image.h"
#include "engine/UI/PointerEventData.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/RectTransformUtility.h"

namespace engine {

float Slider::ClampValue(float v) const {
  // The bounds are sorted first because std::clamp needs them in order, so a minimum above the
  // maximum is accepted.
  float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  float r = std::clamp(v, lo, hi);
  if (wholeNumbers_) r = std::round(r);
  return r;
}

float Slider::GetValue() const { return ClampValue(value_); }

void Slider::SetMinValue(float v) {
  minValue_ = v;
  // Redraws even if Set finds the value unchanged: with a minimum of 0, a maximum of 10 and a
  // value of 5, moving the minimum to 4 keeps 5 but changes the normalized value from 0.5 to about
  // 0.17.
  UpdateVisuals();
  Set(value_, true);  // last: its callback may destroy this slider
}
void Slider::SetMaxValue(float v) {
  maxValue_ = v;
  UpdateVisuals();
  Set(value_, true);  // last: its callback may destroy this slider
}
void Slider::SetWholeNumbers(bool v) {
  wholeNumbers_ = v;
  UpdateVisuals();
  Set(value_, true);  // last: its callback may destroy this slider
}

float Slider::GetNormalizedValue() const {
  // Avoids dividing by an empty range.
  if (std::fabs(maxValue_ - minValue_) < 1e-6f) return 0.0f;
  // Also holds for a swapped range: from 10 to 0, the value 4 gives -6 / -10 = 0.6.
  return std::clamp((GetValue() - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float v) {
  v = std::clamp(v, 0.0f, 1.0f);
  SetValue(minValue_ + (maxValue_ - minValue_) * v);
}

void Slider::Set(float v, bool sendCallback) {
  float nv = ClampValue(v);
  // Stops here without a callback when nothing changed, so a listener that writes the same value
  // back does not recurse.
  if (value_ == nv) return;
  value_ = nv;
  UpdateVisuals();
  if (sendCallback) onValueChanged.Invoke(nv);
}

int Slider::Axis() const {
  return (direction == Direction::LeftToRight || direction == Direction::RightToLeft) ? 0 : 1;
}
bool Slider::Reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

void Slider::OnEnable() {
  // Assigned directly rather than through Set, so listeners are not told.
  value_ = ClampValue(value_);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  int axis = Axis();
  float n = GetNormalizedValue();
  if (RectTransform* fill = fillRect.Get()) {
    // Starts from full stretch and narrows only the slide axis: at 0.25 the fill spans 0 to 0.25,
    // or 0.75 to 1 when reversed. A filled image keeps the full stretch and shows the value by its
    // fill amount.
    glm::vec2 amin(0.0f), amax(1.0f);
    auto* image = fill->GetGameObject() ? fill->GetGameObject()->GetComponent<Image>() : nullptr;
    if (image && image->type == Image::Type::Filled) {
      image->SetFillAmount(n);
    } else if (Reversed()) {
      amin[axis] = 1.0f - n;
    } else {
      amax[axis] = n;
    }
    fill->SetAnchorMin(amin);
    fill->SetAnchorMax(amax);
  }
  if (RectTransform* handle = handleRect.Get()) {
    glm::vec2 amin(0.0f), amax(1.0f);
    amin[axis] = amax[axis] = Reversed() ? 1.0f - n : n;
    handle->SetAnchorMin(amin);
    handle->SetAnchorMax(amax);
  }
}

RectTransform* Slider::ClickRect() const {
  if (RectTransform* h = handleRect.Get()) {
    if (auto* p = dynamic_cast<RectTransform*>(h->GetParent())) return p;
  }
  if (RectTransform* f = fillRect.Get()) {
    if (auto* p = dynamic_cast<RectTransform*>(f->GetParent())) return p;
  }
  return dynamic_cast<RectTransform*>(GetTransform());
}

void Slider::UpdateDrag(PointerEventData& e, Component* camera) {
  RectTransform* click = ClickRect();
  int axis = Axis();
  if (!click) return;
  Rect r = click->GetRect();
  // The length is a divisor below.
  if (r.size()[axis] <= 0.0f) return;
  glm::vec2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(click, e.position, camera, local)) return;
  local -= r.position();
  // With a 200 unit long rect, a point at 80 and a grab offset of 30, this gives 50 / 200 = 0.25,
  // or 0.75 once reversed.
  float v = std::clamp((local - offset_)[axis] / r.size()[axis], 0.0f, 1.0f);
  SetNormalizedValue(Reversed() ? 1.0f - v : v);
}

void Slider::OnPointerDown(PointerEventData& e) {
  if (!IsActive() || !IsInteractable() || e.button != PointerEventData::InputButton::Left) return;
  Selectable::OnPointerDown(e);
  offset_ = glm::vec2(0.0f);
  RectTransform* handle = handleRect.Get();
  Component* camera = e.GetEnterEventCamera();
  if (handle && RectTransformUtility::RectangleContainsScreenPoint(handle, e.position, camera)) {
    // Remembers where on the handle it was grabbed, so the handle does not jump to centre on the
    // pointer at the first drag.
    glm::vec2 local;
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, e.position, camera, local)) offset_ = local;
  } else {
    UpdateDrag(e, e.GetPressEventCamera());
  }
}

void Slider::OnDrag(PointerEventData& e) {
  if (!IsActive() || !IsInteractable() || e.button != PointerEventData::InputButton::Left) return;
  UpdateDrag(e, e.GetPressEventCamera());
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

}  // namespace engine

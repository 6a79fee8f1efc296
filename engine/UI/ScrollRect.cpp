/*
 * Scrolls content by changing its anchored position, directly during a drag and over time in
 * LateUpdate. OnBeginDrag records where cursor and content were, OnDrag places the content
 * relative to those, and after OnEndDrag LateUpdate can glide on with the velocity it measured
 * meanwhile. The bounds of view and content are cached in the view's local space and shared by
 * these steps, so UpdateBounds has to run before CalculateOffset reads them and again after the
 * content moves.
 */
#include "engine/UI/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <glm/common.hpp>

#include "engine/Core/Time.h"
#include "engine/UI/PointerEventData.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/RectTransformUtility.h"
#include "engine/UI/ScrollMath.h"

namespace engine {

RectTransform* ScrollRect::GetViewRect() const {
  if (RectTransform* v = viewport.Get()) return v;
  return dynamic_cast<RectTransform*>(GetTransform());
}

void ScrollRect::UpdateBounds() const {
  RectTransform* view = GetViewRect();
  RectTransform* c = content.Get();
  if (!view) return;
  Rect vr = view->GetRect();
  viewMin_ = vr.min();
  viewMax_ = vr.max();
  if (!c) {
    // Missing content counts as content that fits the view exactly, so offsets come out as zero.
    contentMin_ = viewMin_;
    contentMax_ = viewMax_;
    return;
  }
  // Content corners in the view's local space.
  auto corners = c->GetWorldCorners();
  // The inverted start values let the first corner replace them. Taking the extremes of the four
  // corners gives an upright box even when the content is rotated against the view.
  glm::vec2 mn(std::numeric_limits<float>::max()), mx(std::numeric_limits<float>::lowest());
  for (const auto& w : corners) {
    glm::vec2 p(view->InverseTransformPoint(w));
    mn = glm::min(mn, p);
    mx = glm::max(mx, p);
  }
  glm::vec2 size = mx - mn, centre = (mn + mx) * 0.5f;
  // Offset requires content at least as large as the view; this establishes it.
  ScrollMath::AdjustBounds(viewMax_ - viewMin_, c->GetPivot(), size, centre);
  contentMin_ = centre - size * 0.5f;
  contentMax_ = centre + size * 0.5f;
}

glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
  if (movementType == MovementType::Unrestricted) return glm::vec2(0.0f);
  return ScrollMath::Offset(viewMin_, viewMax_, contentMin_, contentMax_, horizontal, vertical, delta);
}

void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
  RectTransform* c = content.Get();
  if (!c) return;
  glm::vec2 cur = c->GetAnchoredPosition();
  // A locked axis keeps its current value, so callers can pass a full position.
  if (!horizontal) position.x = cur.x;
  if (!vertical) position.y = cur.y;
  if (position != cur) {
    c->SetAnchoredPosition(position);
    UpdateBounds();
  }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  velocity_ = glm::vec2(0.0f);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left || !IsActiveAndEnabled()) return;
  UpdateBounds();
  pointerStartLocalCursor_ = glm::vec2(0.0f);
  // The press camera is used here and in OnDrag, so both local points come from the same camera
  // and their difference is the drag distance.
  RectTransformUtility::ScreenPointToLocalPointInRectangle(GetViewRect(), e.position, e.GetPressEventCamera(),
                                                           pointerStartLocalCursor_);
  if (RectTransform* c = content.Get()) contentStartPosition_ = c->GetAnchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  dragging_ = false;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || e.button != PointerEventData::InputButton::Left || !IsActiveAndEnabled()) return;
  RectTransform* c = content.Get();
  if (!c) return;
  glm::vec2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(GetViewRect(), e.position, e.GetPressEventCamera(),
                                                                local)) {
    return;
  }
  UpdateBounds();
  // Measured from the start of the drag rather than the last event, so end corrections don't add
  // up and returning the pointer returns the content.
  glm::vec2 position = contentStartPosition_ + (local - pointerStartLocalCursor_);
  // The cached bounds still describe the current position, so the planned move is passed as the
  // delta.
  glm::vec2 offset = CalculateOffset(position - c->GetAnchoredPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    glm::vec2 viewSize = viewMax_ - viewMin_;
    // The position now rests on the end, and this lets it out again by a damped amount. Content 50
    // past the end of a view 100 long has offset -50 and RubberDelta -21.6, so it sits 21.6
    // beyond.
    if (offset.x != 0.0f) position.x -= ScrollMath::RubberDelta(offset.x, viewSize.x);
    if (offset.y != 0.0f) position.y -= ScrollMath::RubberDelta(offset.y, viewSize.y);
  }
  SetContentAnchoredPosition(position);
}

// Makes the next LateUpdate with content take a new baseline without invoking onValueChanged.
void ScrollRect::OnEnable() { havePrev_ = false; }

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = glm::vec2(0.0f);
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  if (!c) return;
  UpdateBounds();
  // Unscaled time keeps the scrolling going while game time is slowed or stopped.
  float dt = Time::GetUnscaledDeltaTime();
  glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
  if (!dragging_ && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f)) && dt > 0.0f) {
    glm::vec2 position = c->GetAnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      ScrollMath::GlideAxis(position[axis], velocity_[axis], offset[axis], movementType == MovementType::Elastic,
                            elasticity, inertia, decelerationRate, dt);
    }
    if (movementType == MovementType::Clamped) {
      offset = CalculateOffset(position - c->GetAnchoredPosition());
      position += offset;
    }
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia && dt > 0.0f) {
    glm::vec2 newVelocity = (c->GetAnchoredPosition() - prevPosition_) / dt;
    // Blends over frames: a dt of 0.02 takes 20% of the new velocity, and from 0.1 s on it
    // replaces the old one. Holding still before release therefore lets the velocity fade.
    velocity_ = glm::mix(velocity_, newVelocity, std::min(1.0f, dt * 10.0f));
  }
  if (!havePrev_ || viewMin_ != prevViewMin_ || viewMax_ != prevViewMax_ || contentMin_ != prevContentMin_ ||
      contentMax_ != prevContentMax_ || c->GetAnchoredPosition() != prevPosition_) {
    // Listeners may move the content (recycling lists jump it back); the previous data is
    // taken after them so such a jump is neither reported again nor read as drag velocity.
    if (havePrev_) onValueChanged.Invoke(GetNormalizedPosition());
    UpdateBounds();
    UpdatePrevData();
  }
}

void ScrollRect::UpdatePrevData() {
  if (RectTransform* c = content.Get()) prevPosition_ = c->GetAnchoredPosition();
  prevViewMin_ = viewMin_;
  prevViewMax_ = viewMax_;
  prevContentMin_ = contentMin_;
  prevContentMax_ = contentMax_;
  havePrev_ = true;
}

float ScrollRect::GetNormalized(int axis) const {
  UpdateBounds();
  float contentSize = contentMax_[axis] - contentMin_[axis];
  float viewSize = viewMax_[axis] - viewMin_[axis];
  // UpdateBounds has widened small content to the view's size, so content that fits ends up here,
  // where the division below would be by about zero.
  if (contentSize <= viewSize || std::fabs(contentSize - viewSize) < 1e-4f) {
    return viewMin_[axis] > contentMin_[axis] ? 1.0f : 0.0f;
  }
  // View 0 to 100 with content -50 to 250 gives 50 / 200 = 0.25; 0 lines up the min ends and 1 the
  // max ends.
  return (viewMin_[axis] - contentMin_[axis]) / (contentSize - viewSize);
}

void ScrollRect::SetNormalized(float value, int axis) {
  RectTransform* c = content.Get();
  if (!c) return;
  UpdateBounds();
  float hidden = (contentMax_[axis] - contentMin_[axis]) - (viewMax_[axis] - viewMin_[axis]);
  // The inverse of GetNormalized: 0.25 with 200 hidden puts the content's min 50 below the view's
  // min.
  float targetMin = viewMin_[axis] - value * hidden;
  glm::vec2 pos = c->GetAnchoredPosition();
  float newPos = pos[axis] + targetMin - contentMin_[axis];
  // Writing back nearly the same value changes nothing, so it doesn't stop a glide in progress.
  if (std::fabs(pos[axis] - newPos) > 0.01f) {
    pos[axis] = newPos;
    c->SetAnchoredPosition(pos);
    velocity_[axis] = 0.0f;
    UpdateBounds();
  }
}

glm::vec2 ScrollRect::GetNormalizedPosition() const { return {GetNormalized(0), GetNormalized(1)}; }
void ScrollRect::SetNormalizedPosition(glm::vec2 v) {
  // The axes are applied in turn, and each call refreshes the bounds before using them.
  SetNormalized(v.x, 0);
  SetNormalized(v.y, 1);
}
float ScrollRect::GetHorizontalNormalizedPosition() const { return GetNormalized(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalized(v, 0); }
float ScrollRect::GetVerticalNormalizedPosition() const { return GetNormalized(1); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalized(v, 1); }

}  // namespace engine

#pragma once
// A view onto a larger content rect that the player drags. While dragging, content follows
// the pointer (with a rubber band past the ends when elastic); after release it glides with
// inertia (velocity decays by decelerationRate per second), springs back into range (elastic)
// or stops at the ends (clamped). Runs its glide in LateUpdate on unscaled time. Reports the
// normalized position (0 at the left/bottom end, 1 at the right/top) through onValueChanged
// whenever content or view moved. Its drag handlers may also be called directly.
#include <glm/vec2.hpp>

#include "engine/Core/Component.h"
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/UI/IEventSystemHandler.h"
#include "engine/UI/UIEvent.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };
  using ScrollRectEvent = UIEvent<glm::vec2>;

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  // Seconds the spring takes to bring content back in range.
  float elasticity = 0.1f;
  bool inertia = true;
  // Fraction of the velocity kept per second.
  float decelerationRate = 0.135f;
  float scrollSensitivity = 1.0f;
  ScrollRectEvent onValueChanged;

  template <class V>
  void Visit(V& v) {
    v("content", content);
    v("viewport", viewport);
    v("horizontal", horizontal);
    v("vertical", vertical);
    v("movementType", movementType);
    v("elasticity", elasticity);
    v("inertia", inertia);
    v("decelerationRate", decelerationRate);
    v("scrollSensitivity", scrollSensitivity);
  }

  glm::vec2 GetVelocity() const { return velocity_; }
  void SetVelocity(glm::vec2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = glm::vec2(0.0f); }
  bool IsDragging() const { return dragging_; }

  glm::vec2 GetNormalizedPosition() const;
  void SetNormalizedPosition(glm::vec2 v);
  float GetHorizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v);
  float GetVerticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float v);

  // The view's rect (the viewport, else this object's rect).
  RectTransform* GetViewRect() const;
  // Content and view bounds in the view rect's local space, as of the last update.
  glm::vec2 GetContentMin() const { return contentMin_; }
  glm::vec2 GetContentMax() const { return contentMax_; }
  glm::vec2 GetViewMin() const { return viewMin_; }
  glm::vec2 GetViewMax() const { return viewMax_; }

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void UpdateBounds() const;
  glm::vec2 CalculateOffset(glm::vec2 delta) const;
  void SetContentAnchoredPosition(glm::vec2 position);
  float GetNormalized(int axis) const;
  void SetNormalized(float value, int axis);
  void UpdatePrevData();

  glm::vec2 velocity_{0.0f};
  bool dragging_ = false;
  glm::vec2 pointerStartLocalCursor_{0.0f};
  glm::vec2 contentStartPosition_{0.0f};
  mutable glm::vec2 viewMin_{0.0f}, viewMax_{0.0f}, contentMin_{0.0f}, contentMax_{0.0f};
  glm::vec2 prevPosition_{0.0f};
  glm::vec2 prevViewMin_{0.0f}, prevViewMax_{0.0f}, prevContentMin_{0.0f}, prevContentMax_{0.0f};
  bool havePrev_ = false;
};

}  // namespace engine

#pragma once
// The shared body of the two paged carousels: a row of pages `SingleItemWidth` apart along the
// content's local x, turned one page at a time by a flick or a button with a short tween of
// the content's local x. Ready while `canMove`; moving (one tween) otherwise. The twins supply
// the content and their button tween's length.
#include <cstdint>

#include "engine/Core/Action.h"
#include "engine/Core/Component.h"

namespace engine {
class PointerEventData;
class Transform;
}  // namespace engine

// Direction of the current drag: Right means the finger moved right.
enum class MoveDirection : std::int32_t { None = 0, Left = 1, Right = 2 };

class CarouselPager : public engine::Component {
 public:
  float SingleItemWidth = 0.0f;
  // A flick must move more than this many pixels in one pointer event.
  float DragMinValue = 5.0f;
  MoveDirection direction = MoveDirection::None;
  int CurIndex = 0;
  int MaxIndex = 0;
  bool canMove = true;
  // The largest horizontal movement of one pointer event in the current drag.
  float maxDeltaX = 0.0f;
  engine::Action<int> OnPageChange;

  // The last page index becomes count - 1.
  void SetMaxIndex(int count) { MaxIndex = count - 1; }
  // One page towards `index` with the button tween.
  void OnClickToJump(int index);
  // One page in the drag's direction with the flick tween.
  void MoveToNext();

 protected:
  static constexpr float FLICK_SECONDS = 0.5f;

  template <class V>
  void VisitPager(V& v) {
    v("SingleItemWidth", SingleItemWidth);
    v("DragMinValue", DragMinValue);
    v("MaxIndex", MaxIndex);
  }

  virtual engine::Transform* PagedContent() const = 0;
  virtual float ButtonSeconds() const = 0;

  void DragBegan(const engine::PointerEventData& eventData);
  void Dragged(const engine::PointerEventData& eventData);
  void DragEnded(const engine::PointerEventData& eventData);

 private:
  // Moves the content by `dx` over `seconds`; at the end tells OnPageChange and is ready again.
  void Turn(float dx, float seconds);
  void Arrived();
};

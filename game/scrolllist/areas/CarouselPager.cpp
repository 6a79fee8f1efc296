/*
 * Turns a row of pages one at a time by tweening the content's local x. A drag records its
 * direction and its fastest event, and on release may step CurIndex and start a turn; a button
 * starts the same kind of turn directly. canMove is false while a turn runs.
 */
#include "game/scrolllist/areas/CarouselPager.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Transform.h"
#include "engine/Reflect/EnumNames.h"
#include "engine/Tween/Tween.h"
#include "engine/UI/PointerEventData.h"

// Tests neither MaxIndex nor canMove, so the caller must; from page 1, index 4 leads to page 2.
void CarouselPager::OnClickToJump(int index) {
  if (index < CurIndex) {
    --CurIndex;
    Turn(SingleItemWidth, ButtonSeconds());
  } else if (index > CurIndex) {
    ++CurIndex;
    Turn(-SingleItemWidth, ButtonSeconds());
  }
}

void CarouselPager::MoveToNext() {
  if (direction == MoveDirection::Right && CurIndex > 0) {
    --CurIndex;
    Turn(SingleItemWidth, FLICK_SECONDS);
  } else if (direction == MoveDirection::Left && CurIndex < MaxIndex) {
    ++CurIndex;
    Turn(-SingleItemWidth, FLICK_SECONDS);
  }
}

void CarouselPager::Turn(float dx, float seconds) {
  engine::Transform* target = PagedContent();
  if (!target) return;
  canMove = false;
  // The end is measured from where the content stands, so a turn must start at rest: from x -300,
  // dx -300 ends at -600.
  float end = target->GetLocalPosition().x + dx;
  engine::Tween::LocalMoveX(target, end, seconds)
      ->OnComplete(engine::Action<>(this, &CarouselPager::Arrived));
}

void CarouselPager::Arrived() {
  if (OnPageChange) OnPageChange(CurIndex);
  canMove = true;
}

void CarouselPager::DragBegan(const engine::PointerEventData& eventData) {
  float dx = eventData.delta.x;
  // Fixed by the first event of the drag; a later reversal does not change it.
  direction = dx > 0.0f ? MoveDirection::Right : dx < 0.0f ? MoveDirection::Left : MoveDirection::None;
  maxDeltaX = std::max(maxDeltaX, std::fabs(dx));
}

void CarouselPager::Dragged(const engine::PointerEventData& eventData) {
  maxDeltaX = std::max(maxDeltaX, std::fabs(eventData.delta.x));
}

void CarouselPager::DragEnded(const engine::PointerEventData& eventData) {
  maxDeltaX = std::max(maxDeltaX, std::fabs(eventData.delta.x));
  // Only a fast movement turns a page; a slow drag, however long, does not.
  if (maxDeltaX > DragMinValue && canMove) MoveToNext();
  // Cleared even when no page turned, or this drag's peak would count in the next one.
  maxDeltaX = 0.0f;
}

BOLTMERE_REGISTER_ENUM(MoveDirection, {{"None", MoveDirection::None},
                                       {"Left", MoveDirection::Left},
                                       {"Right", MoveDirection::Right}})

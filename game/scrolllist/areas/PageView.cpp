/*
 * Maps whole pages to normalised scroll positions and glides between them. InitializeWithData
 * fills posList, and page requests are checked against it, so a list must be shown first.
 * Releasing a drag converts the distance scrolled into a page step and hands the clamped page to
 * PageTo, which sets the target that Update then approaches frame by frame.
 */
#include "game/scrolllist/areas/PageView.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollRect.h"

// With content 400 wide and 4 cells of 100, travel is 300 and the result is 0, 1/3, 2/3, 1.
// Content no wider than one cell has no travel, so inner pages get 1 instead of a division by
// zero.
std::vector<float> PageView::PagePositions(float contentWidth, float cellWidth, int count) {
  std::vector<float> positions{0.0f};
  // Scrollable width: the content less one page (the view shows one page).
  float travel = contentWidth - cellWidth;
  for (int i = 1; i <= count - 2; ++i) {
    positions.push_back(travel > 0.0f ? cellWidth * static_cast<float>(i) / travel : 1.0f);
  }
  positions.push_back(1.0f);
  return positions;
}

// A drag of a page or more drops its fraction: 1.7 gives 1. A shorter one turns a page once its
// length plus sensitivity reaches 1: with 0.7, a drag of -0.4 gives floor(1.1) = 1, returned as
// -1.
int PageView::DragStep(float dragPages, float sensitivity) {
  int step = static_cast<int>(std::trunc(dragPages));
  if (step != 0) return step;
  int turn = static_cast<int>(std::floor(std::fabs(dragPages) + sensitivity));
  return dragPages > 0.0f ? turn : -turn;
}

engine::ScrollRect* PageView::Scroll() const {
  if (engine::ScrollRect* scroll = rect.Get()) return scroll;
  return GetGameObject()->GetComponent<engine::ScrollRect>();
}

void PageView::InitializeWithData(const DataList& list) {
  // Showing another list reuses the pool and lays its pages out afresh.
  if (!pooled_) {
    Init();
    // Stays false while content is unset, so the next call runs Init again.
    pooled_ = static_cast<bool>(content);
  }
  ScrollableAreaController::InitializeWithData(list);
  float width = content ? content->GetRect().width : 0.0f;
  posList = PagePositions(width, cellWidth, static_cast<int>(list.size()));
}

void PageView::PageTo(int index) {
  if (index < 0 || index >= static_cast<int>(posList.size())) return;
  SetPageIndex(index);
  targethorizontal = posList[static_cast<std::size_t>(index)];
  isDrag = false;
  startTime = 0.0f;
  stopMove = false;
}

void PageView::SetPage(int index) {
  if (index < 0 || index >= static_cast<int>(posList.size())) return;
  if (engine::ScrollRect* scroll = Scroll())
    scroll->SetHorizontalNormalizedPosition(posList[static_cast<std::size_t>(index)]);
  SetPageIndex(index);
}

void PageView::SetPageIndex(int index) {
  if (index == currentPageIndex) return;
  currentPageIndex = index;
  if (OnPageChanged) OnPageChanged(index);
}

void PageView::OnBeginDrag(engine::PointerEventData&) {
  isDrag = true;
  if (engine::ScrollRect* scroll = Scroll()) startDragHorizontal = scroll->GetHorizontalNormalizedPosition();
}

void PageView::OnEndDrag(engine::PointerEventData&) {
  engine::ScrollRect* scroll = Scroll();
  if (!scroll) return;
  int pages =
      static_cast<int>(std::ceil(static_cast<float>(DataCount()) / static_cast<float>(NUMBER_OF_COLUMNS)));
  float dragged =
      (scroll->GetHorizontalNormalizedPosition() - startDragHorizontal) * static_cast<float>(pages);
  // With no data pages - 1 is -1, which the max below lifts back to 0.
  int target = std::min(currentPageIndex + DragStep(dragged, sensitivity), pages - 1);
  PageTo(std::max(target, 0));
}

void PageView::Update() {
  ScrollableAreaController::Update();
  if (isDrag || stopMove) return;
  engine::ScrollRect* scroll = Scroll();
  if (!scroll) return;
  // Menus glide on unscaled time, so a paused game still turns its pages.
  startTime += engine::Time::GetUnscaledDeltaTime();
  float t = std::clamp(startTime * smooting, 0.0f, 1.0f);
  float now = scroll->GetHorizontalNormalizedPosition();
  // t grows with the whole time since the glide began but applies to the distance still left, so
  // the step at t = 1 covers all of it.
  scroll->SetHorizontalNormalizedPosition(now + (targethorizontal - now) * t);
  if (t >= 1.0f) stopMove = true;
}

BOLTMERE_REGISTER_COMPONENT_BASE(PageView, "PageView", ScrollableAreaController)

/*
 * Orders the children of the grid as cells are filled and recycled, then puts the marker after
 * them.
 */
#include "game/scrolllist/areas/ScrollableAreaController.h"

#include "engine/Core/Log.h"
#include "engine/Reflect/ComponentFactory.h"
#include "game/scrolllist/areas/ScrollableAreaBaseImpl.h"

template class ScrollableAreaBase<ScrollableAreaController, ScrollableCell>;

void ScrollableAreaController::OnCellFilled(ScrollableCell* cell, int index) {
  // With 15 cells, entry 0 gets sibling index 14 and entry 14 gets 0.
  cell->GetTransform()->SetSiblingIndex(visibleCellsTotalCount - 1 - index);
}

void ScrollableAreaController::OnCellRecycled(ScrollableCell* cell) {
  engine::Transform* t = cell->GetTransform();
  // Mirrors the position: a cell leaving one end of the order, say 14, goes to the other, 0.
  t->SetSiblingIndex(visibleCellsTotalCount - 1 - t->GetSiblingIndex());
}

void ScrollableAreaController::AfterFill() {
  if (engine::Transform* marker = curPlayer.Get()) {
    marker->SetSiblingIndex(visibleCellsTotalCount);
  } else {
    engine::Log::Error("Grid scroll area " + GetName() + " has no player marker (curPlayer)");
  }
}

BOLTMERE_REGISTER_COMPONENT(ScrollableAreaController, "ScrollableAreaController")

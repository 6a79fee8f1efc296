#pragma once
// The first grid scroll area of the level maps: keeps the player marker `curPlayer` drawn
// above all cells and draws cells of lower data indices above later ones. Base of PageView.
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "game/scrolllist/areas/ScrollableAreaBase.h"
#include "game/scrolllist/areas/ScrollableCell.h"

class ScrollableAreaController : public ScrollableAreaBase<ScrollableAreaController, ScrollableCell> {
 public:
  engine::Ref<engine::Transform> curPlayer;

  template <class V>
  void Visit(V& v) {
    VisitArea(v);
    v("curPlayer", curPlayer);
  }

 protected:
  void OnCellFilled(ScrollableCell* cell, int index) override;
  void OnCellRecycled(ScrollableCell* cell) override;
  void AfterFill() override;
};

extern template class ScrollableAreaBase<ScrollableAreaController, ScrollableCell>;

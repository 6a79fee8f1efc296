#pragma once
// The cell base of the first grid scroll area (the level map with the player marker).
#include "game/scrolllist/areas/ScrollableCellBase.h"

class ScrollableAreaController;

class ScrollableCell : public ScrollableCellBase<ScrollableAreaController, ScrollableCell> {
 public:
  template <class V>
  void Visit(V& v) {
    VisitCell(v);
  }
};

extern template class ScrollableCellBase<ScrollableAreaController, ScrollableCell>;

#pragma once
// The second grid scroll area of the level maps: the shared grid without a player marker or
// drawing-order changes.
#include "game/scrolllist/areas/ScrollableAreaBase.h"
#include "game/scrolllist/areas/ScrollableCell1.h"

class ScrollableAreaController1 : public ScrollableAreaBase<ScrollableAreaController1, ScrollableCell1> {
 public:
  template <class V>
  void Visit(V& v) {
    VisitArea(v);
  }
};

extern template class ScrollableAreaBase<ScrollableAreaController1, ScrollableCell1>;

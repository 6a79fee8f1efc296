#pragma once
// The cell base of the second grid scroll area.
#include "game/scrolllist/areas/ScrollableCellBase.h"

class ScrollableAreaController1;

class ScrollableCell1 : public ScrollableCellBase<ScrollableAreaController1, ScrollableCell1> {
 public:
  template <class V>
  void Visit(V& v) {
    VisitCell(v);
  }
};

extern template class ScrollableCellBase<ScrollableAreaController1, ScrollableCell1>;

/*
 * Instantiates the cell base for the second area, which the header declares extern, and registers
 * the cell component.
 */
#include "game/scrolllist/areas/ScrollableCell1.h"

#include "engine/Reflect/ComponentFactory.h"
#include "game/scrolllist/areas/ScrollableAreaBaseImpl.h"
#include "game/scrolllist/areas/ScrollableAreaController1.h"

template class ScrollableCellBase<ScrollableAreaController1, ScrollableCell1>;

BOLTMERE_REGISTER_COMPONENT(ScrollableCell1, "ScrollableCell1")

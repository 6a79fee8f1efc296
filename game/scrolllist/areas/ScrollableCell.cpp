/*
 * Instantiates the cell base for the first area, which the header declares extern, and registers
 * the cell component.
 */
#include "game/scrolllist/areas/ScrollableCell.h"

#include "engine/Reflect/ComponentFactory.h"
#include "game/scrolllist/areas/ScrollableAreaBaseImpl.h"
#include "game/scrolllist/areas/ScrollableAreaController.h"

template class ScrollableCellBase<ScrollableAreaController, ScrollableCell>;

BOLTMERE_REGISTER_COMPONENT(ScrollableCell, "ScrollableCell")

/*
 * Instantiates the shared grid for the second area, as its header's extern template declaration
 * requires, and registers the component.
 */
#include "game/scrolllist/areas/ScrollableAreaController1.h"

#include "engine/Reflect/ComponentFactory.h"
#include "game/scrolllist/areas/ScrollableAreaBaseImpl.h"

template class ScrollableAreaBase<ScrollableAreaController1, ScrollableCell1>;

BOLTMERE_REGISTER_COMPONENT(ScrollableAreaController1, "ScrollableAreaController1")

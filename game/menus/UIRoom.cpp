/*
 * Registers the room component under the name UIRoom with the component factory.
 */
#include "game/menus/UIRoom.h"

#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(UIRoom, "UIRoom")

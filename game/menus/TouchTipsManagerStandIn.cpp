/*
 * Registers a TouchTipsManager that counts interrupts and holds a quit action.
 */
#include "game/menus/TouchTipsManagerStandIn.h"

#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(TouchTipsManager, "TouchTipsManager")

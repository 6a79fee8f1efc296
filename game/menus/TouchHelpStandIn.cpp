/*
 * Registers a TouchHelp that holds only the canRotate switch.
 */
#include "game/menus/TouchHelpStandIn.h"

#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(TouchHelp, "TouchHelp")

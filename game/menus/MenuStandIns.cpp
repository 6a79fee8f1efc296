#include "game/menus/MenuStandIns.h"

#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(RandomDrawManager, "RandomDrawManager")

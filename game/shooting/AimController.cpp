#include "game/shooting/AimController.h"

#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(AimController, "AimController")

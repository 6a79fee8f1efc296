#include "game/shooting/ShootView.h"

#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(ShootView, "ShootView")

/*
 * Registers the hit area with the component factory, naming engine::Graphic as its base.
 */
#include "game/core/Vanto/NoDrawingRayCast.h"

#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT_BASE(Vanto::NoDrawingRayCast, "Vanto::NoDrawingRayCast", engine::Graphic)

/*
 * Registers an empty PhysicPlayBreakCtrl by name, with AnimationPlayer as its base.
 */
#include "game/targets/PhysicPlayBreakCtrlStandIn.h"

#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT_BASE(PhysicPlayBreakCtrl, "PhysicPlayBreakCtrl", AnimationPlayer)

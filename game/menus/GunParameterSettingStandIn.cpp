/*
 * Registers the component type with the factory under the name "GunParameterSetting".
 */
#include "game/menus/GunParameterSettingStandIn.h"

#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(GunParameterSetting, "GunParameterSetting")

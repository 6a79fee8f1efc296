/*
 * Registers the battlefield plug-ins with the component factory, with BaseField as their base;
 * their behaviour is inline in the header. A new plug-in needs its own line here.
 */
#include "game/targets/FieldPlugins.h"

#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT_BASE(MilitaryPlugin, "MilitaryPlugin", BaseField)
BOLTMERE_REGISTER_COMPONENT_BASE(GaragePlugin, "GaragePlugin", BaseField)
BOLTMERE_REGISTER_COMPONENT_BASE(GarageCSPlugin, "GarageCSPlugin", BaseField)
BOLTMERE_REGISTER_COMPONENT_BASE(Dust2Plugin, "Dust2Plugin", BaseField)
BOLTMERE_REGISTER_COMPONENT_BASE(CangkuPlugin, "CangkuPlugin", BaseField)
BOLTMERE_REGISTER_COMPONENT_BASE(OutFactoryPlugin, "OutFactoryPlugin", BaseField)
BOLTMERE_REGISTER_COMPONENT_BASE(HarbourPlugin, "HarbourPlugin", BaseField)

/*
 * Registers the progress strip with the component factory; its behaviour is wholly in the header.
 */
#include "game/battle_ui/LevelProgressInfo.h"

#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(LevelProgressInfo, "LevelProgressInfo")

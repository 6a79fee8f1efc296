/*
 * Registers the field-less marker component under the name "PlayerMeshLoader".
 */
#include "game/loading/PlayerMeshLoader.h"

#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(PlayerMeshLoader, "PlayerMeshLoader")

/*
 * Registers the component by name with the component factory.
 */
#include "game/loading/Find_Missing_Shader.h"

#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(Find_Missing_Shader, "Find_Missing_Shader")

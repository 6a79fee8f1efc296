/*
 * Registers the marker with the component factory under its class name.
 */
#include "game/battle_ui/GoldPromptAnimation.h"

#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(GoldPromptAnimation, "GoldPromptAnimation")

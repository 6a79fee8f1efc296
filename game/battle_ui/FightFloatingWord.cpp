/*
 * Registers the marker with the component factory under its namespaced name.
 */
#include "game/battle_ui/FightFloatingWord.h"

#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(kelvo::ui::FightFloatingWord, "kelvo::ui::FightFloatingWord")

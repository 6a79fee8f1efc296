/*
 * Holds the list of battlefield scenes and searches it linearly for a name.
 */
#include "game/core/SceneName.h"

#include <algorithm>

// Filled during static initialisation, so initialisers in other source files must not count on it
// being ready.
const std::vector<std::string> SceneName::ShootFields{
    "Bake_Garage",
    "Bake_Harbour",
    "Bake_Military",
    "Bake_OutFactory_Daylight",
    "Bake_OutFactory_night",
    "Bake_Factory_Drop",
    "Bake_Military2",
    "Bake_Garage_Variety",
    "Bake_Cangku",
    "Bake_Dust2",
    "Bake_DesertGhostTown_1",
    "Bake_DesertGhostTown_2",
    "Bake_DesertGhostTown_3",
    "Bake_FactoryBridge",
    "Bake_FactoryWarehouse",
};

bool SceneName::isShootingScene(const std::string& name) {
  return std::find(ShootFields.begin(), ShootFields.end(), name) != ShootFields.end();
}

/*
 * Forwards two steps of the run's start-up to the singletons that hold the wind, loader and arrow
 * state.
 */
#include "game/shooting/ShootingMake.h"

#include "game/shooting/ArrowManager.h"
#include "game/shooting/StaticObjectManager.h"
#include "game/shooting/WindManager.h"

namespace shooting_make {

void Services() {
  Singleton<WindManager>::Make();
  StaticObjectManager::StartRun();
}

void Arrows() { ArrowManager::StartRun(); }

}  // namespace shooting_make

/*
 * Creates the run's field environment and then its waypoint list, in that order.
 */
#include "game/battlefield/BattlefieldMake.h"

#include "game/battlefield/FieldManager.h"
#include "game/battlefield/SceneIntro.h"

namespace battlefield_make {

void Services() {
  FieldManager::StartRun();
  WaypointCam::StartRun();
}

}  // namespace battlefield_make

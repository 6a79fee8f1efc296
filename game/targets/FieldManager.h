#pragma once
// LEAST FORM, until the battlefield environment lands: the attend-animation calls the shooter
// makes, answered as a battlefield without an attend clip answers them (the end is reported
// at once, and there is no clip to freeze).
#include "engine/Core/Action.h"
#include "game/shooting/Shoot_Res_Status.h"

class FieldManager {
 public:
  void PlayAttend(engine::Action<Shoot_Res_Status> jobdone) {
    AttendAnimOk = true;
    if (jobdone) jobdone(Shoot_Res_Status::AttendAnim);
  }
  void SafePause() {}
  bool AttendAnimOk = false;
};

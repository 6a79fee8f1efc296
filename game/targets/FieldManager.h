#pragma once
// LEAST FORM, until the battlefield environment lands: the attend-animation calls the shooter
// makes, answered as a battlefield without an attend clip answers them (the end is reported
// at once, and there is no clip to freeze); the environment load, the field plug-in and the
// sky's answer to the wind that the battle view calls (nothing is loaded, no plug-in is taken).
#include <glm/vec3.hpp>

#include "engine/Core/Action.h"
#include "game/data/FieldDataDefine.h"
#include "game/data/FieldShapeDataDefine.h"
#include "game/targets/IBaseField.h"
#include "game/shooting/Shoot_Res_Status.h"

class FieldManager {
 public:
  void PlayAttend(engine::Action<Shoot_Res_Status> jobdone) {
    AttendAnimOk = true;
    if (jobdone) jobdone(Shoot_Res_Status::AttendAnim);
  }
  void SafePause() {}
  void Load(const kelvo::FieldDataDefine&, const kelvo::FieldShapeDataDefine&) {}
  void windTakeEffect(glm::vec3 wind) {
    if (mField) mField->windTakeEffect(wind);
  }
  bool AttendAnimOk = false;
  IBaseField* mField = nullptr;
};

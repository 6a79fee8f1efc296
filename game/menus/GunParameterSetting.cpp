/*
 * Puts a display model's transform back to the local position, angles and scale in s_currentData;
 * s_targetData is not applied here.
 */
#include "game/menus/GunParameterSetting.h"

#include "engine/Core/Transform.h"
#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(GunParameterSetting, "GunParameterSetting")

void GunParameterSetting::ResetTransformData() {
  engine::Transform* t = GetTransform();
  t->SetLocalPosition(s_currentData.localPosition);
  t->SetLocalEulerAngles(s_currentData.localRotateAngle);
  t->SetLocalScale(s_currentData.localScale);
}

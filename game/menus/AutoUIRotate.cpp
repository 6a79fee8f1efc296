/*
 * Multiplies a small Euler step onto the right of the local rotation each frame, so the turn
 * follows the object's own axes.
 */
#include "game/menus/AutoUIRotate.h"

#include "engine/Core/Math.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(AutoUIRotate, "AutoUIRotate")

void AutoUIRotate::Update() {
  engine::Transform* t = GetTransform();
  t->SetLocalRotation(t->GetLocalRotation() * engine::math::Euler(angleSpeed * engine::Time::GetDeltaTime()));
}

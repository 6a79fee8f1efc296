/*
 * Start marks the object first, then drops this component, whose work is done.
 */
#include "game/core/DontDestroy.h"

#include "engine/Core/GameObject.h"
#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(DontDestroy, "DontDestroy")

void DontDestroy::Start() {
  engine::Object::DontDestroyOnLoad(GetGameObject());
  engine::Object::Destroy(this);
}

#include "game/core/DontDestroy.h"

#include "engine/Core/GameObject.h"

void DontDestroy::Start() {
  engine::Object::DontDestroyOnLoad(GetGameObject());
  engine::Object::Destroy(this);
}

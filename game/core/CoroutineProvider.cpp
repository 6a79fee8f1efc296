/*
 * Parents the host to the object tagged "Global", unless that object is missing or is the host's
 * own.
 */
#include "game/core/CoroutineProvider.h"

#include "engine/Core/Transform.h"

void CoroutineProvider::OnAwake() {
  if (auto* global = engine::GameObject::FindWithTag("Global"); global && global != GetGameObject()) {
    GetTransform()->SetParent(global->GetTransform(), false);
  }
}

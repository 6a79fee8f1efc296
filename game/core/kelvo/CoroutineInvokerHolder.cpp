/*
 * Ties its routines to the scene by subscribing to the scene-loaded event for as long as the
 * component lives.
 */
#include "game/core/kelvo/CoroutineInvokerHolder.h"

#include "engine/Core/GameObject.h"
#include "engine/Scene/SceneManager.h"

namespace kelvo {

void CoroutineInvokerHolder::Awake() {
  engine::Object::DontDestroyOnLoad(GetGameObject());
  engine::SceneManager::AddSceneLoaded(
      engine::SceneManager::SceneLoadedHandler(this, &CoroutineInvokerHolder::OnSceneLoaded));
}

void CoroutineInvokerHolder::OnDestroy() {
  // Must name the same object and method as in Awake to match that subscription.
  engine::SceneManager::RemoveSceneLoaded(
      engine::SceneManager::SceneLoadedHandler(this, &CoroutineInvokerHolder::OnSceneLoaded));
}

void CoroutineInvokerHolder::OnSceneLoaded(engine::Scene*, engine::LoadSceneMode) { StopAllCoroutines(); }

}  // namespace kelvo

/*
 * Ties the event bus to scene loading: the component subscribes when it awakes, cleans the bus on
 * each load and unsubscribes when destroyed.
 */
#include "game/core/MessengerHelper.h"

#include "engine/Core/GameObject.h"
#include "engine/Scene/SceneManager.h"
#include "game/core/Messenger.h"

void MessengerHelper::Awake() {
  engine::Object::DontDestroyOnLoad(GetGameObject());
  engine::SceneManager::AddSceneLoaded(engine::SceneManager::SceneLoadedHandler(this, &MessengerHelper::OnSceneLoaded));
}

void MessengerHelper::OnDestroy() {
  // Built from the same object and method as in Awake, to name the same subscription.
  engine::SceneManager::RemoveSceneLoaded(engine::SceneManager::SceneLoadedHandler(this, &MessengerHelper::OnSceneLoaded));
}

void MessengerHelper::OnSceneLoaded(engine::Scene*, engine::LoadSceneMode) { Messenger::Cleanup(); }

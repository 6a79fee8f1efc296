/*
 * Keeps one arrow pool for the whole process and counts the requests to clear it. Whatever
 * arguments getInstance gets, it returns that same pool, and getArrow makes a new object on each
 * call.
 */
#include "game/shooting/BattleRig.h"

#include "engine/Reflect/ComponentFactory.h"
#include "game/core/Singleton.h"
#include "game/data/DataManager.h"
#include "game/data/TableData.h"
#include "engine/Core/GameObject.h"

BOLTMERE_REGISTER_COMPONENT(LocalMoveCamera, "LocalMoveCamera")
BOLTMERE_REGISTER_COMPONENT(ArrowObject, "ArrowObject")

namespace {
struct ArrowPool : Singleton<ArrowPool> {
  int clears = 0;
  ArrowManager pool;
};
}  // namespace

ArrowManager* ArrowManager::getInstance(const ArrowCfg&, std::int32_t) { return &Singleton<ArrowPool>::Instance().pool; }

void ArrowManager::getArrow(const std::function<void(ArrowObject*)>& done) {
  engine::GameObject* go = engine::GameObject::Create("Arrow");
  ArrowObject* arrow = go->AddComponent<ArrowObject>();
  arrow->bRef = true;
  // The callback runs inside this call, so the caller has its arrow once getArrow returns.
  if (done) done(arrow);
}

void ArrowManager::clearInstance() { ++Singleton<ArrowPool>::Instance().clears; }
int ArrowManager::clearCount() { return Singleton<ArrowPool>::Instance().clears; }

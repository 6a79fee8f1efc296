/*
 * Turns a weapon id into a visible display model: pops the pooled object for that id's path,
 * detaches it, activates it and enlarges it, or returns null when there is no pool or nothing to
 * pop.
 */
#include "game/menus/WeaponUpgradeSourceStandIn.h"

#include <string>

#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "game/core/Vanto/ObjectPool.h"

engine::GameObject* WeaponUpgradeSource::CreateWeaponModel(std::int32_t weaponId) {
  Vanto::ObjectPool* pool = Vanto::ObjectPool::Instance();
  const std::string path = std::string(LoadWeaponPath) + "/" + std::to_string(weaponId);
  engine::GameObject* model = pool ? pool->Pop({Vanto::ObjectPool::PoolType::Normal, path}, path) : nullptr;
  if (!model) {
    engine::Log::Warning("WeaponUpgradeSource: no display model \"" + path + "\"");
    return nullptr;
  }
  engine::Transform* t = model->GetTransform();
  // Detached before it is placed, so the local position below is also the world position.
  t->SetParent(nullptr, false);
  model->SetActive(true);
  t->SetLocalPosition({0.0f, 0.0f, 10.0f});
  t->SetLocalScale(t->GetLocalScale() * 2.0f);
  return model;
}

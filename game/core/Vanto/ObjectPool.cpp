/*
 * Pop takes a parked object or copies a template, and notes its label by instance id; Push reads
 * that note to choose the list to park it in, then erases it. Lists, templates and assets are kept
 * per pool type, so one key can stand in two types without a clash. A ref goes null when its
 * object is destroyed elsewhere, so the refs are tested before use. Clear empties one type and
 * leaves objects that are still handed out alone.
 */
#include "game/core/Vanto/ObjectPool.h"

#include "engine/Core/Transform.h"
#include "engine/Core/Log.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Resources/Instantiate.h"
#include "engine/Resources/Resources.h"

BOLTMERE_REGISTER_COMPONENT(Vanto::ObjectPool, "Vanto::ObjectPool")

namespace Vanto {

engine::GameObject* ObjectPool::Pop(const PoolLabel& label, const std::string& loadPath) {
  ChildPool& child = Child(label.poolType);
  engine::GameObject* obj = nullptr;
  auto& parked = child.s_instanceDic[label.key];
  while (!obj && !parked.empty()) {
    obj = parked.back().Get();  // an object destroyed with its scene is dropped
    parked.pop_back();
  }
  if (!obj) {
    // loadPath matters only while no live template is cached under the key; a different path given
    // later for the same key is ignored.
    engine::GameObject* prefab = child.s_prefabDic[label.key].Get();
    if (!prefab) {
      prefab = engine::Resources::Load<engine::GameObject>(loadPath);
      if (!prefab) {
        engine::Log::Error("ObjectPool: the template \"" + loadPath + "\" of \"" + label.key +
                           "\" did not load; nothing popped");
        return nullptr;
      }
      child.s_prefabDic[label.key] = prefab;
    }
    obj = engine::Instantiate(prefab);
    if (!obj) return nullptr;
  }
  s_poolObjectLableDic[obj->GetInstanceID()] = label;
  if (!obj->GetActiveSelf()) obj->SetActive(true);
  // The parent is left as it was, so a reused object stays where it was parked until the caller
  // moves it, as UISubController::SetTransform does.
  return obj;
}

void ObjectPool::Push(engine::GameObject* obj) {
  if (!obj) return;
  PoolLabel label{PoolType::Normal, obj->GetName()};
  if (auto it = s_poolObjectLableDic.find(obj->GetInstanceID()); it != s_poolObjectLableDic.end()) {
    label = it->second;
    s_poolObjectLableDic.erase(it);
  }
  if (obj->GetActiveSelf()) obj->SetActive(false);
  obj->GetTransform()->SetParent(GetTransform(), false);
  Child(label.poolType).s_instanceDic[label.key].emplace_back(obj);
}

engine::Object* ObjectPool::GetAsset(const PoolLabel& label, const std::string& loadPath,
                                     std::type_index type) {
  ChildPool& child = Child(label.poolType);
  auto it = child.s_assetDic.find(label.key);
  // A failed load is stored as null and tried again at the next call. The type is not part of the
  // key: an asset cached under one type makes GetAsset<T> return null for an unrelated T.
  if (it == child.s_assetDic.end() || !it->second)
    it =
        child.s_assetDic
            .insert_or_assign(label.key, engine::Ref<engine::Object>(engine::Resources::Load(loadPath, type)))
            .first;
  return it->second.Get();
}

void ObjectPool::Clear(PoolType type) {
  ChildPool& child = Child(type);
  for (auto& [key, list] : child.s_instanceDic)
    for (auto& ref : list) s_waitDestroyList.push_back(ref);
  for (auto& [key, asset] : child.s_assetDic) s_waitUnLoadList.push_back(asset);
  // Emptied before the destroying starts, so the pool no longer offers these objects while they
  // go. Cached templates are just forgotten, and the next Pop loads them again.
  child = ChildPool{};
  for (auto it = s_waitDestroyList.rbegin(); it != s_waitDestroyList.rend(); ++it)
    if (engine::GameObject* g = it->Get()) engine::Object::DestroyImmediate(g);
  s_waitDestroyList.clear();
  for (auto it = s_waitUnLoadList.rbegin(); it != s_waitUnLoadList.rend(); ++it)
    if (engine::Object* a = it->Get()) engine::Resources::UnloadAsset(a);
  s_waitUnLoadList.clear();
}

int ObjectPool::ParkedCount(const PoolLabel& label) const {
  auto pool = s_pool.find(label.poolType);
  if (pool == s_pool.end()) return 0;
  auto list = pool->second.s_instanceDic.find(label.key);
  if (list == pool->second.s_instanceDic.end()) return 0;
  int n = 0;
  // Dead refs can stay listed until Pop meets them: three parked with one destroyed since counts
  // 2.
  for (const auto& ref : list->second) n += ref ? 1 : 0;
  return n;
}

}  // namespace Vanto

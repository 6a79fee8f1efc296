/*
 * Reuses copies of a prefab through two maps: parked copies by prefab id, and the prefab id of
 * each copy now handed out. GetObject moves a copy out of the first map and records it in the
 * second, and Destroy does the reverse. The static functions work on the pool that Instance()
 * finds or makes. InitPreloadObj fills the pool by running the same two steps.
 */
#include "game/core/kelvo/ObjectPools.h"

#include <sstream>

#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Core/Log.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Resources/Instantiate.h"

BOLTMERE_REGISTER_COMPONENT(kelvo::ObjectPools, "kelvo::ObjectPools")

namespace kelvo {

ObjectPools* ObjectPools::Instance() {
  if (ObjectPools* live = s_Instance().Get()) return live;
  s_Instance() = engine::GameObject::Create("Object Pool")->AddComponent<ObjectPools>();
  return s_Instance().Get();
}

void ObjectPools::OnEnable() {
  // A pool that comes with a scene registers itself here, so Instance() finds it and creates none.
  // A second pool does not displace a live one.
  if (!s_Instance()) s_Instance() = this;
}

engine::GameObject* ObjectPools::GetObject(engine::GameObject* prefab) {
  return GetObject(prefab, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr);
}

engine::GameObject* ObjectPools::GetObject(engine::GameObject* prefab, glm::vec3 position,
                                           const glm::quat& rotation) {
  return GetObject(prefab, position, rotation, nullptr);
}

engine::GameObject* ObjectPools::GetObject(engine::GameObject* prefab, glm::vec3 position,
                                           const glm::quat& rotation, engine::Transform* parent) {
  ObjectPools* pool = Instance();
  if (!prefab || !pool) return nullptr;
  const std::int64_t id = prefab->GetInstanceID();
  engine::GameObject* obj = nullptr;
  auto& stack = pool->m_GameObjectPool[id];
  // Takes from the back, so the copy parked last is reused first.
  while (!obj && !stack.empty()) {
    obj = stack.back().Get();  // entries destroyed by other code are dropped
    stack.pop_back();
  }
  if (obj) {
    obj->GetTransform()->SetParent(parent, false);
    obj->SetActive(true);
  } else {
    obj = engine::Instantiate(prefab, parent);
    if (!obj) return nullptr;
  }
  obj->GetTransform()->SetLocalPosition(position);
  obj->GetTransform()->SetLocalRotation(rotation);
  // Written for reused copies too, because Destroy erased their entry when they were parked.
  pool->m_InstantID2PrefabIDDict[obj->GetInstanceID()] = id;
  return obj;
}

void ObjectPools::Destroy(engine::GameObject* obj) {
  ObjectPools* pool = Instance();
  if (!pool || !obj) return;
  auto it = pool->m_InstantID2PrefabIDDict.find(obj->GetInstanceID());
  if (it == pool->m_InstantID2PrefabIDDict.end()) {
    std::ostringstream line;
    line << "Unable to pool " << obj->GetName() << " (instance " << obj->GetInstanceID()
         << "): the GameObject was not instantiated with ObjectPool.Instantiate " << engine::Time::GetTime();
    engine::Log::Error(line.str());
    return;
  }
  const std::int64_t prefabId = it->second;
  // Without this entry a second Destroy of the same object ends in the error above, so one object
  // cannot be parked twice and later given to two users.
  pool->m_InstantID2PrefabIDDict.erase(it);
  obj->SetActive(false);
  obj->GetTransform()->SetParent(pool->GetTransform(), false);
  pool->m_GameObjectPool[prefabId].emplace_back(obj);
}

void ObjectPools::InitPreloadObj() {
  for (const PreloadedPrefab& entry : m_PreloadedPrefabs) {
    engine::GameObject* prefab = entry.m_Prefab.Get();
    if (!prefab || entry.m_Count <= 0) continue;
    // All copies are taken before any goes back. Returning each at once would let the next
    // GetObject pick it up again, and an m_Count of 3 would then make one object instead of three.
    std::vector<engine::GameObject*> made;
    for (int i = 0; i < entry.m_Count; ++i) made.push_back(GetObject(prefab));
    for (engine::GameObject* g : made) Destroy(g);
  }
}

}  // namespace kelvo

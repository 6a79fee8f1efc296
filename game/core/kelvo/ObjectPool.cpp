/*
 * Looks for a parked item of the type first and copies a template when the type's list has none. A
 * template is loaded once and kept by name, apart from the lists, so several types can share it.
 * OnClear empties both maps.
 */
#include "game/core/kelvo/ObjectPool.h"

#include "engine/Core/Log.h"
#include "engine/Resources/Instantiate.h"
#include "engine/Resources/Resources.h"

namespace kelvo {

engine::GameObject* ObjectPool::GetObj(int type, const std::string& objName) {
  auto& list = pool[type];
  while (!list.empty()) {
    engine::Component* item = list.front().Get();
    list.pop_front();
    if (!item) continue;  // destroyed with its scene
    item->GetGameObject()->SetActive(true);
    // A reused object keeps the name it had; objName matters only when a copy has to be made.
    return item->GetGameObject();
  }
  // A failed load leaves an empty entry here, so the next call tries again.
  engine::GameObject* prefab = prefabs[objName].Get();
  if (!prefab) {
    prefab = engine::Resources::Load<engine::GameObject>("UnPack/" + objName);
    if (!prefab) {
      engine::Log::Error("ObjectPool: the template \"UnPack/" + objName + "\" did not load");
      return nullptr;
    }
    prefabs[objName] = prefab;
  }
  engine::GameObject* obj = engine::Instantiate(prefab);
  if (obj) obj->SetName(objName);
  return obj;
}

void ObjectPool::RecycleObj(int type, engine::Component* item) {
  if (!item) return;
  item->GetGameObject()->SetActive(false);
  pool[type].emplace_back(item);
}

void ObjectPool::OnClear() {
  pool.clear();
  prefabs.clear();
}

}  // namespace kelvo

#pragma once
// Small pool of floating currency texts by currency type: items are the text components,
// made from "UnPack/" + name and handed out oldest first. One for the run.
#include <deque>
#include <map>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "game/core/Singleton.h"

namespace kelvo {

class ObjectPool {
 public:
  static ObjectPool& GetInstance() { return Singleton<ObjectPool>::Instance(); }

  // The oldest parked live item of the type (activated), else a new copy of "UnPack/" +
  // objName named objName; null (logged) when that template does not load.
  engine::GameObject* GetObj(int type, const std::string& objName);
  // Deactivates the item's object and parks the item at the end of the type's list.
  void RecycleObj(int type, engine::Component* item);
  void OnClear();

 private:
  std::map<int, std::deque<engine::Ref<engine::Component>>> pool;
  std::map<std::string, engine::Ref<engine::GameObject>> prefabs;
};

}  // namespace kelvo

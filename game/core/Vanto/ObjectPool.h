#pragma once
// The pool of panel roots and UI pieces: objects grouped by pool type and key, made from
// templates loaded by resource path, handed out active and parked inactive under the pool's
// own object; it also caches loaded assets (sprite atlases) by key. A scene component (one per
// run, placed by the splash scene); parked objects live under it.
#include <cstdint>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "game/core/Vanto/SingleClass.h"

namespace Vanto {

class ObjectPool : public SingleClass<ObjectPool> {
 public:
  enum class PoolType : std::uint8_t { Normal = 0, UI_permanent = 1, UI_Main = 2, UI_Game = 3 };
  struct PoolLabel {
    PoolType poolType = PoolType::Normal;
    std::string key;
  };
  struct ChildPool {
    std::map<std::string, engine::Ref<engine::GameObject>> s_prefabDic;
    std::map<std::string, std::vector<engine::Ref<engine::GameObject>>> s_instanceDic;
    std::map<std::string, engine::Ref<engine::Object>> s_assetDic;
  };

  template <class V>
  void Visit(V&) {}

  // The most recently parked live object of the label, else a copy of the template cached
  // under its key, else of the template loaded from loadPath. Null (and one error naming the
  // key and path) when the template does not load.
  engine::GameObject* Pop(const PoolLabel& label, const std::string& loadPath);
  // Parks obj inactive under the pool, under the label it was popped with (else type Normal
  // and its name).
  void Push(engine::GameObject* obj);
  template <class T>
  T* GetAsset(const PoolLabel& label, const std::string& loadPath) {
    return dynamic_cast<T*>(GetAsset(label, loadPath, std::type_index(typeid(T))));
  }
  engine::Object* GetAsset(const PoolLabel& label, const std::string& loadPath, std::type_index type);
  // Destroys the type's parked objects and unloads its assets.
  void Clear(PoolType type);

  // Parked objects under the label (tests and diagnostics).
  int ParkedCount(const PoolLabel& label) const;

 private:
  ChildPool& Child(PoolType type) { return s_pool[type]; }

  std::map<PoolType, ChildPool> s_pool;
  std::vector<engine::Ref<engine::GameObject>> s_waitDestroyList;
  std::vector<engine::Ref<engine::Object>> s_waitUnLoadList;
  // Handed-out objects by instance id.
  std::map<std::int64_t, PoolLabel> s_poolObjectLableDic;
};

}  // namespace Vanto

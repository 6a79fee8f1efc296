#pragma once
// Pool keyed by the template itself, for effects and bullet casings: hands out copies under
// a parent at a local position and rotation and takes them back. A component on its own
// object "Object Pool", living with the scene it was made in; after that scene is gone the
// next Instance() makes a fresh pool.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "game/core/RunState.h"

namespace engine {
class Transform;
}

namespace kelvo {

class ObjectPools : public engine::Component {
 public:
  struct PreloadedPrefab {
    engine::Ref<engine::GameObject> m_Prefab;
    int m_Count = 0;
    template <class V>
    void Visit(V& v) {
      v("m_Prefab", m_Prefab);
      v("m_Count", m_Count);
    }
  };

  template <class V>
  void Visit(V& v) {
    v("m_PreloadedPrefabs", m_PreloadedPrefabs);
  }

  static ObjectPools* Instance();

  static engine::GameObject* GetObject(engine::GameObject* prefab);
  static engine::GameObject* GetObject(engine::GameObject* prefab, glm::vec3 position,
                                       const glm::quat& rotation);
  static engine::GameObject* GetObject(engine::GameObject* prefab, glm::vec3 position,
                                       const glm::quat& rotation, engine::Transform* parent);
  // Parks an object this pool handed out; any other object is left as it is, with an error.
  static void Destroy(engine::GameObject* obj);
  void InitPreloadObj();

  void OnEnable() override;

  std::vector<PreloadedPrefab> m_PreloadedPrefabs;

 private:
  std::map<std::int64_t, std::vector<engine::Ref<engine::GameObject>>> m_GameObjectPool;
  std::map<std::int64_t, std::int64_t> m_InstantID2PrefabIDDict;

  // The registered pool; reads empty once its object is destroyed (a scene change).
  // What the class keeps for the run (reached through the accessors below).
  struct RunValues {
    engine::Ref<ObjectPools> s_Instance{};
  };
  static engine::Ref<ObjectPools>& s_Instance() { return RunState::Get<RunValues>().s_Instance; }
};

}  // namespace kelvo

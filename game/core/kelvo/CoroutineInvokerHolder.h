#pragma once
// Host of kelvo::CoroutineInvoker's routines, on its own object "COROUTINE_INVOKER_HOLDER"
// kept across scene loads; every scene load stops all of its routines.
#include "engine/Core/Component.h"

namespace engine {
class Scene;
enum class LoadSceneMode;
}  // namespace engine

namespace kelvo {

class CoroutineInvokerHolder : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnSceneLoaded(engine::Scene* scene, engine::LoadSceneMode mode);
};

}  // namespace kelvo

#pragma once
// Base of the game's list makers: the settings component creates one by registered type name,
// starts it on its first frame with the content node, steps it every frame (when enabled) and
// tears it down when the component is destroyed. Owned by the component.
namespace engine {
class GameObject;
}

namespace UIPlugs::ScrollCircleMaker {

class BaseMaker {
 public:
  virtual ~BaseMaker() = default;
  virtual void OnStart(engine::GameObject* contentObject) = 0;
  virtual void OnDestroy() = 0;
  virtual void OnUpdate() = 0;

 protected:
  BaseMaker() = default;
};

}  // namespace UIPlugs::ScrollCircleMaker

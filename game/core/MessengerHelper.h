#pragma once
// Runs the event bus's clean-up at every scene load. Lives on its own object
// "MessengerHelper", kept across scene loads; made by the bus on first use.
#include "engine/Core/Component.h"

namespace engine {
class Scene;
enum class LoadSceneMode;
}  // namespace engine

class MessengerHelper : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnSceneLoaded(engine::Scene* scene, engine::LoadSceneMode mode);
};

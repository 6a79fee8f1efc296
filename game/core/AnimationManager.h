#pragma once
// Registry of listening clip animations: plays a clip by name on every listed one that has
// it. Filled by Animation_Listen while their objects are enabled. A data singleton.
#include <string>
#include <vector>

#include "engine/Animation/Animation.h"
#include "engine/Core/Ref.h"
#include "game/core/Vanto/SingleDataClass.h"

class AnimationManager : public Vanto::SingleDataClass<AnimationManager> {
 public:
  void AddListen(engine::Animation* animation) { s_listenList.emplace_back(animation); }
  // Removes the first occurrence.
  void RemoveListen(engine::Animation* animation);
  std::vector<engine::Animation*> GetAllListen() const;
  // Rewinds and plays the clip on every live listed animation that has it.
  void SenAnimationPlayMessage(const std::string& clipName);

 private:
  std::vector<engine::Ref<engine::Animation>> s_listenList;
};

// Puts its object's clip animation in the registry while enabled.
class Animation_Listen : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<engine::Animation> s_animation;
};

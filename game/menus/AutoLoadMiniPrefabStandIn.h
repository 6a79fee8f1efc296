#pragma once
// STAND-IN, until the UI widgets land: the mini-object slot of the menu buttons with only what
// the main menu calls. It does not pool a mini object: the slot's own object stands for it
// (list[0] on its image, list[1] on its first child's image, its button plays "UI_BUTTON" and
// then runs list[2]). The widgets' own AutoLoadMiniPrefab replaces this file.
#include <any>
#include <cstdint>
#include <vector>

#include "engine/Core/Component.h"

class AutoLoadMiniPrefab : public engine::Component {
 public:
  enum class MiniPrefabType : std::int32_t { Multiple = 0, Power = 1, Button = 2, GoldBuffer = 3 };

  template <class V>
  void Visit(V& v) {
    v("miniPrefabType", miniPrefabType);
  }

  // Stores the parameter list and applies it.
  void SetData(std::vector<std::any> list);
  virtual void VoluationData(const std::vector<std::any>& list) { (void)list; }

  MiniPrefabType miniPrefabType = MiniPrefabType::Multiple;
  std::vector<std::any> s_paramList;
};

// Parameters: background sprite (engine::Ref<engine::Sprite>), icon sprite, click action
// (engine::Action<>).
class AutoLoadMiniPrefabButton : public AutoLoadMiniPrefab {
 public:
  template <class V>
  void Visit(V& v) {
    AutoLoadMiniPrefab::Visit(v);
  }
  void VoluationData(const std::vector<std::any>& list) override;
};
